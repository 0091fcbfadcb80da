/*
 * Gives malformed input one fixed message and keeps position and cause separately.
 */
#include "report/model/xml/rptInvalidXMLException.h"

namespace report {

TrptInvalidXMLException::TrptInvalidXMLException(std::int64_t offset, std::string reason)
    : rtl::Exception("Invalid file format"), offset_(offset), reason_(std::move(reason))
{
}

}  // namespace report
