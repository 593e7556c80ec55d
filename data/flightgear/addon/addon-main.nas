# crewcall add-on. The hot keys are bound in addon-config.xml; here the add-on tells the bridge
# whether the aircraft's gear retracts, which FlightGear keeps only in the flight model's set-up,
# and moves the controls the companion moved when the pilot told the crew to.

# The bridge counts the companion's moves of a control (/crewcall/commands, through crewcall-in):
# when the count changes the control is set to the value told beside it. A count back at 0 is a
# bridge started afresh, which has moved nothing yet.
var obey = func(moves, value, control) {
    setlistener(moves, func(node) {
        if (node.getValue() == 0) return;
        setprop(control, getprop(value));
        logprint(3, "crewcall: ", control, " set to ", getprop(value));
    }, 0, 0);
};

var main = func(addon) {
    obey("/crewcall/commands/gear-moves", "/crewcall/commands/gear-down", "/controls/gear/gear-down");
    obey("/crewcall/commands/flaps-moves", "/crewcall/commands/flaps", "/controls/flight/flaps");
    obey("/crewcall/commands/lights-moves", "/crewcall/commands/landing-lights", "/controls/lighting/landing-lights");
    var retractable = 0;
    foreach (var unit; props.globals.getNode("/fdm/jsbsim/gear", 1).getChildren("unit")) {
        var node = unit.getNode("retractable");
        if (node != nil and node.getBoolValue()) retractable = 1;
    }
    # YASim: a gear that moves is retractable. A flight model without gear (the ufo) has none to
    # read: its gear counts as fixed, down.
    if (getprop("/sim/flight-model") != "jsb" and props.globals.getNode("/gear/gear[0]/position-norm") != nil)
        retractable = 1;
    setprop("/crewcall/gear-retractable", retractable);
    logprint(3, "crewcall: hot keys bound, gear retractable: ", retractable);
}
