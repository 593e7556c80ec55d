# The live test's pilot. /crewcall-test/flight chooses the flight:
#   takeoff   from the runway: engine started, lights, flaps 10, brake off, full power, rotate at 55 kt, climb,
#             flaps up at 400 ft, ends at 1200 ft above the runway;
#   approach  from the air on final: the KAP140 autopilot in approach mode flies the localizer
#             and glide slope, flaps up, 10 after 20 s, 20 at the outer marker and 30 20 s later;
#             hand-flown below 150 ft to the ground; ends after touchdown.
# It ends FlightGear when the flight is over, or after /crewcall-test/limit-s seconds.
var clamp = func(v, lo, hi) { v < lo ? lo : (v > hi ? hi : v) };
var agl = func getprop("/position/altitude-agl-ft");
var ias = func getprop("/instrumentation/airspeed-indicator/indicated-speed-kt");
var say = func(text) logprint(5, "crewcall-test: ", text);

var runwayHeading = 0;
var outerMarkerAt = nil;
var stage = "wait";
var stageStart = 0;
var now = func getprop("/sim/time/elapsed-sec");
var goTo = func(next) { stage = next; stageStart = now(); say(next ~ " at " ~ now()); };
var since = func now() - stageStart;

# Hand flying: pitch towards a target attitude, wings level, heading held with the rudder on the
# ground and the ailerons in the air.
var fly = func(pitchDeg) {
    var pitch = getprop("/orientation/pitch-deg");
    var roll = getprop("/orientation/roll-deg");
    var headingError = geo.normdeg180(runwayHeading - getprop("/orientation/heading-deg"));
    setprop("/controls/flight/elevator", clamp((pitch - pitchDeg) * 0.06, -0.6, 0.4));
    setprop("/controls/flight/aileron", clamp(-roll * 0.03 + headingError * 0.02, -0.4, 0.4));
    setprop("/controls/flight/rudder", clamp(headingError * 0.08, -0.6, 0.6));
};

var throttle = func(value) setprop("/controls/engines/current-engine/throttle", value);

var takeoff = func {
    if (stage == "wait") {
        if (since() < 5) return;
        runwayHeading = getprop("/orientation/heading-deg");
        c172p.autostart(0);
        # Shift+C comes from the keyboard: the live test types it (tools/flightgear/live-test.sh).
        goTo("lineup");
    } elsif (stage == "lineup") {
        if (since() < 4 or !getprop("/engines/active-engine/running")) return;
        setprop("/controls/lighting/landing-lights", 1);
        setprop("/controls/lighting/beacon", 1);
        setprop("/controls/lighting/nav-lights", 1);
        setprop("/controls/anti-ice/pitot-heat", 1);
        setprop("/controls/flight/flaps", 0.333);
        goTo("brakes");
    } elsif (stage == "brakes") {
        if (since() < 6) return;
        setprop("/sim/model/c172p/brake-parking", 0);
        throttle(1);
        goTo("roll");
    } elsif (stage == "roll") {
        fly(ias() < 55 ? 0 : 10);
        if (agl() > 30) goTo("climb");
    } elsif (stage == "climb") {
        fly(8);
        if (agl() > 400) { setprop("/controls/flight/flaps", 0); goTo("flaps-up"); }
    } elsif (stage == "flaps-up") {
        fly(7);
        if (agl() > 1200) goTo("done");
    }
};

var autopilotOn = func {
    kap140.apButton();
    # Altitude hold until the glide slope is captured: engaged alone the autopilot holds the
    # vertical speed of the moment, a sink that takes the aircraft under the glide slope.
    kap140.altButton();
    setprop("/autopilot/settings/heading-bug-deg", getprop("/orientation/heading-magnetic-deg"));
    kap140.hdgButton();
    kap140.aprButton();
};

var approach = func {
    # Power for about 85 kt on the glide slope, 90 kt level.
    if (stage != "flare" and stage != "rollout")
        throttle(clamp(0.55 + (85 - ias()) * 0.03, 0.2, 1));
    if (stage == "wait") {
        # The c172p's radios keep their own frequencies: tune the ILS, then let it come alive.
        setprop("/instrumentation/nav[0]/frequencies/selected-mhz", getprop("/crewcall-test/ils-mhz"));
        goTo("tune");
    } elsif (stage == "tune") {
        if (since() < 3) return;
        # FlightGear puts the aircraft on the extended centre line, heading along the runway.
        runwayHeading = getprop("/orientation/heading-deg");
        setprop("/controls/lighting/landing-lights", 1);
        autopilotOn();
        goTo("coupled");
    } elsif (stage == "coupled") {
        # The Cessna's flaps in steps. Started in the air, its flaps move on their own in the
        # first seconds (seen at 20): up after 10 s, 10 after 20 s (FlightGear's first frames are
        # slow), 20 at the outer marker and full (30) 20 s after it, about 500 ft above the runway.
        var flaps = getprop("/controls/flight/flaps");
        if (since() > 10 and since() < 20 and flaps > 0.1) setprop("/controls/flight/flaps", 0);
        if (outerMarkerAt == nil and since() > 25 and getprop("/instrumentation/marker-beacon/outer")) outerMarkerAt = now();
        if (since() > 20 and outerMarkerAt == nil and flaps < 0.3) setprop("/controls/flight/flaps", 0.333);
        if (outerMarkerAt != nil and flaps > 0.3 and flaps < 0.6) setprop("/controls/flight/flaps", 0.667);
        if (outerMarkerAt != nil and now() - outerMarkerAt > 20 and flaps > 0.6 and flaps < 0.9)
            setprop("/controls/flight/flaps", 1);
        if (agl() < 150) {
            kap140.apButton();
            goTo("flare");
        }
    } elsif (stage == "flare") {
        fly(agl() > 30 ? -2 : 4);
        throttle(agl() > 30 ? 0.3 : 0);
        if (getprop("/gear/gear[1]/wow")) goTo("rollout");
    } elsif (stage == "rollout") {
        fly(0);
        setprop("/controls/gear/brake-left", 0.6);
        setprop("/controls/gear/brake-right", 0.6);
        if (since() > 15) goTo("done");
    }
};

var main = func(addon) {
    var flight = getprop("/crewcall-test/flight") or "takeoff";
    var limit = getprop("/crewcall-test/limit-s") or 900;
    var step = flight == "approach" ? approach : takeoff;
    setlistener("/sim/signals/fdm-initialized", func(node) {
        if (!node.getBoolValue()) return;
        say("flying the " ~ flight);
        stageStart = now();
        var timer = maketimer(0.1, func {
            if (stage == "done" or now() > limit) {
                say("over at " ~ now() ~ " s, " ~ stage);
                timer.stop();
                fgcommand("exit");
                return;
            }
            step();
        });
        timer.start();
    }, 1, 0);
};
