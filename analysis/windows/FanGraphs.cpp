// The graphs of the analysis window: the six charts of the graph page, the three graph routines that
// fill all of them at once, the fill patterns for black-and-white printing, and the page's start state.

#include "analysis/windows/Fan.h"

#include "analysis/Comparison.h"
#include "platform/chart/BarSeries.h"
#include "platform/chart/Chart.h"
#include "platform/chart/ChartAxis.h"
#include "platform/chart/ChartSeries.h"
#include "platform/chart/ChartTitle.h"
#include "platform/chart/CustomSeries.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/ScrollBar.h"
#include "platform/gui/controls/Shape.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/dialogs/Dialogs.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace analysis {


namespace {

// The stored names of each chart's series, by slot. They do not follow the series' kinds.
constexpr const char* kSeriesPrefix[TFANFORM::GraphStyleCount] = {"Series",     "AreaSeries",       "LineSeries",
                                                                  "BarSeries",  "HorizBarSeries",   "PointSeries"};

// The chart that lays its values along the bottom axis and the flow along the left one.
constexpr int kHorizontalBarChart = 2;
// The chart whose value axis titles go without the trailing blank.
constexpr int kPointChart = 3;

// The slots' fill patterns for black-and-white printing.
constexpr gui::TBrushStyle kSlotPattern[TFANFORM::GraphSlotCount] = {gui::bsBDiagonal, gui::bsCross, gui::bsDiagCross,
                                                                     gui::bsFDiagonal, gui::bsHorizontal};

}  // namespace

void TFANFORM::BindGraphComponents()
{
    for (int c = 0; c < GraphStyleCount; ++c) {
        Charts[std::size_t(c)] = gui::Stored<chart::TChart>(*this, "Chart" + std::to_string(c + 1));
        for (int s = 0; s < GraphSlotCount; ++s)
            GraphSeries[std::size_t(c)][std::size_t(s)]
                = gui::Stored<chart::TChartSeries>(*this, kSeriesPrefix[c] + std::to_string(s + 1));
    }
    for (std::size_t s = 0; s < SeriesNames.size(); ++s)
        SeriesNames[s] = gui::Stored<gui::TLabel>(*this, "Label" + std::to_string(s + 1) + "N");
    for (std::size_t k = 0; k < Shapes.size(); ++k)
        Shapes[k] = gui::Stored<gui::TShape>(*this, "Shape" + std::to_string(k + 1));
    const char* const numbers[] = {"Number1", "Number3", "Number4", "Number5"};
    for (std::size_t k = 0; k < Numbers.size(); ++k)
        Numbers[k] = gui::Stored<gui::TLabel>(*this, numbers[k]);
    SelectionGraphType = gui::Stored<gui::TComboBox>(*this, "SelectionGraphType");
    BW = gui::Stored<gui::TCheckBox>(*this, "BW");
    CheckBox1 = gui::Stored<gui::TCheckBox>(*this, "CheckBox1");
    Bar3D = gui::Stored<gui::TScrollBar>(*this, "Bar3D");
    ScrollBar3 = gui::Stored<gui::TScrollBar>(*this, "ScrollBar3");
    Label6A = gui::Stored<gui::TLabel>(*this, "Label6A");
    PrintDialog1 = gui::Stored<gui::TPrintDialog>(*this, "PrintDialog1");
}

void TFANFORM::CreateGraphView()
{
    for (chart::TChart* graph : Charts)
        graph->SetView3D(true);
    Bar3D->SetEnabled(true);
    ScrollBar3->SetEnabled(true);
}

void TFANFORM::ShowGraphPage()
{
    SelectionGraphType->SetItemIndex(0);
    ShowChartOfStyle();
    const int depth = Charts[0]->Chart3DPercent();
    Bar3D->SetPosition(depth);
    Label6A->SetCaption(Text("IDS_238") + " " + std::to_string(depth) + "%");
    DrawCostGraph();
    for (chart::TChart* graph : Charts)
        graph->UndoZoom();
    // Unlike the Reset button, each chart gets one setting: Chart1, Chart3 and Chart5 face the viewer,
    // the other three are turned.
    for (int c = 0; c < GraphStyleCount; ++c) {
        chart::TView3DOptions& view = *Charts[std::size_t(c)]->View3DOptions();
        if (c % 2 == 0)
            view.SetOrthogonal(true);
        else
            view.SetRotation(345);
    }
}

void TFANFORM::ShowChartOfStyle()
{
    for (chart::TChart* graph : Charts)
        graph->SetVisible(false);
    if (ChartStyle >= 1 && ChartStyle <= GraphStyleCount)
        Charts[std::size_t(ChartStyle - 1)]->SetVisible(true);
}

void TFANFORM::RedrawSelectedGraph()
{
    switch (SelectionGraphType->ItemIndex()) {
    case 0: DrawCostGraph(); break;
    case 1: DrawHoursGraph(); break;
    case 2: DrawTimeGraph(); break;
    default: break;
    }
}

void TFANFORM::ClearAllSeries(const std::array<std::string, GraphSlotCount>& names)
{
    // Forgotten first: the charts no longer hold the graph, and one that fails half drawn is drawn whole
    // the next time.
    graphShown_ = false;
    for (const auto& chartSeries : GraphSeries)
        for (chart::TChartSeries* series : chartSeries)
            series->Clear();
    for (gui::TShape* shape : Shapes)
        shape->SetVisible(false);
    for (gui::TLabel* number : Numbers)
        number->SetVisible(false);
    for (std::size_t s = 0; s < GraphSlotCount; ++s)
        SeriesNames[s]->SetCaption(names[s]);
}

namespace {

// A graph's values by flow point, full flow first, as the charts take them.
template <class T>
std::array<std::uint64_t, FlowPointCount> GraphValues(const ByFlowPoint<T>& values)
{
    std::array<std::uint64_t, FlowPointCount> points{};
    for (int i = 1; i <= FlowPointCount; ++i)
        points[std::size_t(i - 1)] = std::bit_cast<std::uint64_t>(double(values[i]));
    return points;
}

}  // namespace

void TFANFORM::ShowGraph(const GraphContent& graph)
{
    if (graphShown_ && shownGraph_ == graph)
        return;
    ClearAllSeries(graph.names);
    if (graph.framed) {
        for (int c = 0; c < GraphStyleCount; ++c) {
            chart::TChart& chart = *Charts[std::size_t(c)];
            chart.Title()->Text()->SetText(graph.title);
            const std::string& values = c == kPointChart ? graph.valueAxisOfChart4 : graph.valueAxis;
            const bool exchanged = c == kHorizontalBarChart;
            chart.LeftAxis()->Title()->SetCaption(exchanged ? graph.flowAxis : values);
            chart.BottomAxis()->Title()->SetCaption(exchanged ? values : graph.flowAxis);
            for (std::size_t s = 0; s < GraphSlotCount; ++s) {
                chart::TChartSeries& series = *GraphSeries[std::size_t(c)][s];
                series.SetTitle(SeriesNames[s]->Caption());
                series.AddXY(0, 0);
            }
        }
        for (const auto& chartSeries : GraphSeries) {
            for (std::size_t s = 0; s < GraphSlotCount; ++s)
                chartSeries[s]->SetActive(graph.active[s]);
            chartSeries[2]->SetShowInLegend(graph.slot3InLegend);
        }
        // The values run from full flow down; the graphs put the lowest flow on the left.
        for (std::size_t s = 0; s < GraphSlotCount; ++s) {
            if (!graph.active[s])
                continue;
            for (int c = 0; c < GraphStyleCount; ++c) {
                chart::TChartSeries& series = *GraphSeries[std::size_t(c)][s];
                for (int i = 1; i <= FlowPointCount; ++i) {
                    const double flow = 10 * i;
                    const auto value = std::bit_cast<double>(graph.values[s][std::size_t(FlowPointCount - i)]);
                    if (c == kHorizontalBarChart)
                        series.AddXY(value, flow);
                    else
                        series.AddXY(flow, value);
                }
            }
        }
    }
    shownGraph_ = graph;
    graphShown_ = true;
}

void TFANFORM::DrawCostGraph()
{
    const bool fan = AppType == 1;
    const bool pump = AppType == 2;
    GraphContent graph;
    if (fan || pump) {
        // Each slot's method, its name and its costs; a slot without a method (a pump's third) stays empty.
        struct Slot {
            std::optional<ControlMethod> method;
            std::string name;
            const ByFlowPoint<double>* costs;
        };
        const std::array<Slot, GraphSlotCount> slots{{
            {ControlMethod::VfdControl, Text("IDS_0"), fan ? &FanVfdPointCost : &PumpVfdPointCost},
            {fan ? ControlMethod::OutletDamper : ControlMethod::ThrottlingValve, Text(fan ? "IDS_1" : "IDS_4"),
             fan ? &DamperPointCost : &ValvePointCost},
            {fan ? std::optional(ControlMethod::InletVane) : std::nullopt, fan ? Text("IDS_2") : "",
             &InletVanePointCost},
            {ControlMethod::CustomControl1, Custom1Title.Str(), &Custom1PointCost},
            {ControlMethod::CustomControl2, Custom2Title.Str(), &Custom2PointCost},
        }};
        // A method the estimate leaves out is neither drawn nor named: it has no cost to show, not a cost of 0.
        const std::vector<ControlMethod> shown = ShownMethods(AppType);
        for (std::size_t s = 0; s < GraphSlotCount; ++s) {
            const Slot& slot = slots[s];
            if (!slot.method || std::find(shown.begin(), shown.end(), *slot.method) == shown.end())
                continue;
            graph.names[s] = slot.name;
            graph.active[s] = true;
            graph.values[s] = GraphValues(*slot.costs);
        }
        graph.framed = true;
        graph.title = Text(fan ? "IDS_5" : "IDS_23");
        graph.valueAxis = Text("IDS_6") + CurrencySymbol.Str();
        graph.valueAxisOfChart4 = graph.valueAxis;
        graph.flowAxis = Text("IDS_7");
        graph.slot3InLegend = true;
    } else {
        if (Custom1Enabled)
            graph.names[3] = Custom1Title.Str();
        if (Custom2Enabled)
            graph.names[4] = Custom2Title.Str();
    }
    ShowGraph(graph);
}

template <class T>
void TFANFORM::DrawDistributionGraph(const GraphTexts& texts, const ByFlowPoint<T>& fanValues,
                                     const ByFlowPoint<T>& pumpValues)
{
    // One series without a name: the names of the cost graph do not apply.
    GraphContent graph;
    if (AppType == 1 || AppType == 2) {
        const bool fan = AppType == 1;
        graph.framed = true;
        graph.title = Text(fan ? texts.fanTitle : texts.pumpTitle);
        graph.valueAxis = Text(texts.valueAxis);
        graph.valueAxisOfChart4 = Text(texts.valueAxisOfChart4);
        graph.flowAxis = Text("IDS_7");
        graph.active = {false, false, true, false, false};
        graph.values[2] = GraphValues(fan ? fanValues : pumpValues);
    }
    ShowGraph(graph);
}

void TFANFORM::DrawHoursGraph()
{
    DrawDistributionGraph({"IDS_41", "IDS_59", "IDS_42", "IDS_51"}, FanHours, PumpHours);
}

void TFANFORM::DrawTimeGraph()
{
    DrawDistributionGraph({"IDS_77", "IDS_95", "IDS_78", "IDS_87"}, FanDutyPercent, PumpDutyPercent);
}

void TFANFORM::ApplyFillPatterns()
{
    const bool patterns = BW->Checked();
    for (std::size_t s = 0; s < GraphSlotCount; ++s) {
        const gui::TBrushStyle style = patterns ? kSlotPattern[s] : gui::bsSolid;
        Shapes[s]->Brush()->SetStyle(style);
        for (const auto& chartSeries : GraphSeries) {
            if (auto* bars = dynamic_cast<chart::TCustomBarSeries*>(chartSeries[s]))
                bars->BarBrush()->SetStyle(style);
            else if (auto* points = dynamic_cast<chart::TCustomSeries*>(chartSeries[s]))
                points->Pointer()->Brush()->SetStyle(style);
        }
    }
}

}  // namespace analysis
