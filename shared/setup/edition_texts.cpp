// Contact texts of the dealer editions. Only the firm names are fixed; the
// other texts are each edition's own and are filled in when an edition is
// built for a dealer (empty texts show as empty lines).
#include "shared/setup/help_texts.h"

namespace qtx::setup {

namespace {
const EditionFirm kFirms[] = {
    {"Tamarix Laboratories", "", "", "", "", ""},
    {"Ruvalo Instruments", "", "", "", "", ""},
    {"Oquirra Apparatus Limited", "", "", "", "", ""},
    {"Solmark Products", "", "", "", "", ""},
    {"Tavrin Oskel, Inc.", "", "", "", "", ""},
    {"Pendry Associates, Inc.", "", "", "", "", ""},
};

const MakerTexts kMaker{"", "", "   Copyright Tavrin Oskel, Inc. 2005"};
}  // namespace

const EditionFirm* FirmOfEdition(int editionCode) {
  if (editionCode < 1 || editionCode > 12) return nullptr;
  return &kFirms[(editionCode - 1) / 2];
}

const MakerTexts& Maker() { return kMaker; }

}  // namespace qtx::setup
