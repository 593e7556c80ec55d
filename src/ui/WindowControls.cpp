#include "ui/WindowControls.h"

namespace crewcall {

WindowControls::WindowControls() {
    // The flap boxes are set from the aircraft profile, not by the user.
    for (TCheckBox* box : {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7,
                           &CheckBox8, &CheckBox9, &CheckBox10, &CheckBox11, &CheckBox12}) {
        box->SetEnabled(false);
        box->SetTabStop(false);
    }
    Edit7.SetEnabled(false);
}

}  // namespace crewcall
