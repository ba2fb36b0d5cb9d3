// Every step of the conversion chain, each converting an image to its neighbouring version.
#pragma once

#include "converter/imageconverter.h"

namespace corvane::converter {

// M355 images: the 260 bytes are kept as they are.
bool UpgradeM355From100(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool DowngradeM355To100(float* version, const uint8_t* source, uint8_t* result, StepContext&);

// V90 1.05 to 2.0: the steps between 1.06, 1.08 and 2.0 read some settings by location through
// the source version's layout rows.
bool Upgrade105To106(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Downgrade106To105(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Upgrade106To108(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Downgrade108To106(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Upgrade108To200(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Downgrade200To108(float* version, const uint8_t* source, uint8_t* result, StepContext&);

// V90 2.0 to 2.8: blocks at fixed addresses; 2.1 to 2.3 also shows the notice.
bool Upgrade200To210(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Downgrade210To200(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Upgrade210To230(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Downgrade230To210(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Upgrade230To240(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Downgrade240To230(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Upgrade240To250(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Downgrade250To240(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Upgrade250To260(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Downgrade260To250(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Upgrade260To270(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Downgrade270To260(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Upgrade270To280(float* version, const uint8_t* source, uint8_t* result, StepContext&);
bool Downgrade280To270(float* version, const uint8_t* source, uint8_t* result, StepContext&);

// The notice of Upgrade210To230, shown once per upgrade that crosses from 2.1 to 2.3.
inline constexpr const char* kNewOptionsCaption = "New Programming Options";
inline constexpr const char* kNewOptionsText =
    "The client has been unpgraded from a version prior to version 2.3x.Please ensure you check "
    "the values for 'Partitions No movement Arm/Alarm' and 'enabled/disabled User Open and close "
    "reporting'in Partitions as new options have been made available for theselocations.";

}  // namespace corvane::converter
