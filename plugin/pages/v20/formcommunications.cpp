/*
 * Describes the V20 communications form as a set of differences, wraps them in a recipe built on
 * first use, and has the constructor pass that recipe to the shared page.
 */
#include "plugin/pages/v20/formcommunications.h"

namespace corvane::plugin::pages {

const CommunicationsRecipe& CommunicationsV20Recipe() {
    // An item's position is the value stored, so inserting or removing a format shifts the stored
    // value of those after it.
    static const FormVariant form{
        .absent = {"lblCommsFormatTel1", "cbxTel1CommsFormat", "lblCommsFormatTel2",
                   "cbxTel2CommsFormat", "lblCommsFormatTel3", "cbxTel3CommsFormat",
                   "lblCommsFormatTel4", "cbxTel4CommsFormat", "grpCommsRetryDelay",
                   "colReportCommsRight", "tabDownloadCommSettings", "grpPhoneNumber1",
                   "grpPhoneNumber2", "grpPhoneNumber3", "grpPhoneNumber4"},
        .captions = {{"grpCommsFormat", "40: Communications Format"}},
        // The SIA item is numbered 7 but stores 6, its index.
        .items = {{"cbxSerialCommsFormat",
                   {"0 - Ademco Express", "1 - FBI 4x2 ( With Parity)", "2 - FBI 4x2 (No Parity)",
                    "3 - Silent Knight 4 x 2 Fast", "4 - Silent Knight 4 x 2 Slow",
                    "5 - Contact ID", "7 - SIA Reporting "}}},
    };
    // Holds the form's address, which is why the form is static too.
    static const CommunicationsRecipe recipe{&form, CommunicationsOperations::V20,
                                             "frmCommunications"};
    return recipe;
}

TfrmCommunications::TfrmCommunications(const PageArguments& arguments)
    : CommunicationsPage(arguments, CommunicationsV20Recipe()) {}

}  // namespace corvane::plugin::pages
