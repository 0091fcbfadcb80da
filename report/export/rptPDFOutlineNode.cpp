/*
 * Frees siblings in a loop, detaching each successor before its node dies.
 */
#include "report/export/rptPDFOutlineNode.h"

namespace exporting {

TrptPDFOutlineNode::~TrptPDFOutlineNode()
{
    std::unique_ptr<TrptPDFOutlineNode> next = std::move(NextSibling);
    while (next)
        next = std::move(next->NextSibling);
}

}  // namespace exporting
