/*
 * Prints the test title caption and the edition header line that every page shares, reading both
 * from the report snapshot.
 */
#include "shared/report/report_snapshot.h"

#include "shared/core/common_window_names.h"

namespace qtx::report {

void PrintTitleAndHeader(DrawingSurface& page, const PageGeometry& g, const ReportSnapshot& s,
                         const ReportHeader& header) {
  PrintTitle(page, g, s.Caption(common_names::kLblTestTitle));
  PrintEditionHeader(page, g, s.editionCode, header.product, header.places);
}

}  // namespace qtx::report
