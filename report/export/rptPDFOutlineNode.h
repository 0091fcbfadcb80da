#pragma once
// One bookmark of the tree built while the document is written. A node owns its first child and its next
// sibling, so the root owns the tree.

#include <memory>
#include <string>

namespace exporting {

class TrptPDFOutlineNode {
public:
    TrptPDFOutlineNode() = default;
    // Frees the siblings one after the other, so a long level does not nest destructor calls.
    ~TrptPDFOutlineNode();
    TrptPDFOutlineNode(const TrptPDFOutlineNode&) = delete;
    TrptPDFOutlineNode& operator=(const TrptPDFOutlineNode&) = delete;

    int ObjectNumber = 0;
    // 0-based page; -1 marks the root.
    int PageIndex = -1;
    // Report pixels from the top of the page.
    int Top = 0;
    // Items below the node at all depths, and its direct children.
    int DescendantCount = 0;
    int ChildCount = 0;
    std::u16string Title;
    TrptPDFOutlineNode* LastChild = nullptr;
    std::unique_ptr<TrptPDFOutlineNode> NextSibling;
    TrptPDFOutlineNode* Parent = nullptr;
    TrptPDFOutlineNode* PrevSibling = nullptr;
    std::unique_ptr<TrptPDFOutlineNode> FirstChild;
};

}  // namespace exporting
