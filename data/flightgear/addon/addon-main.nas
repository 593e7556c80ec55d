# crewcall add-on. The hot keys are bound in addon-config.xml; here the add-on tells the bridge
# whether the aircraft's gear retracts, which FlightGear keeps only in the flight model's set-up.
var main = func(addon) {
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
