# crewcall add-on. The hot keys are bound in addon-config.xml; here the add-on tells the bridge
# whether the aircraft's gear retracts, which FlightGear keeps only in the flight model's set-up.
var main = func(addon) {
    var retractable = 0;
    foreach (var unit; props.globals.getNode("/fdm/jsbsim/gear", 1).getChildren("unit")) {
        var node = unit.getNode("retractable");
        if (node != nil and node.getBoolValue()) retractable = 1;
    }
    # YASim and other flight models: a gear that moves is retractable.
    if (getprop("/sim/flight-model") != "jsb") retractable = 1;
    setprop("/crewcall/gear-retractable", retractable);
    logprint(3, "crewcall: hot keys bound, gear retractable: ", retractable);
}
