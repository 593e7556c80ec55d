#pragma once
#include "crew/Checklists.h"
#include "flight/CaptainAnnouncements.h"
#include "parts/PartContext.h"

#include <cstdint>
#include <string>

namespace crewcall {

// The cabin programme: the 28 phases of one flight, from the start signal at the gate through
// boarding, pushback, taxi, takeoff, cruise, descent and landing back to the gate. The main tick
// runs one step of the current phase while the cabin channel is free; a step either waits for its
// phase's condition or acts and usually moves on. It plays the cabin announcements, drives the
// pushback, switches the music and starts the checklists.
class PhaseSequencer {
public:
    PhaseSequencer(PartContext& context, Checklists& checklists, CaptainAnnouncements& announcements)
        : context_(context), checklists_(checklists), announcements_(announcements) {}

    // One step of the current phase; the thresholds are this tick's, in whole metres. A phase
    // outside 0 to 27 does nothing.
    void Step(std::int32_t cruiseThreshold, std::int32_t serviceThreshold);

private:
    void Phase0AtTheGate();
    void Phase1StartOfFlight();
    void Phase2Boarding();
    void Phase3WelcomeAboard();
    void Phase4DoorsToAutomatic();
    void Phase5PushbackRequest();
    void Phase6GroundAnswers();
    void Phase7ReadyForPushback();
    void Phase8ReleaseBrakeRequest();
    void Phase9BrakeReleased();
    void Phase10PushingBack();
    void Phase11PushbackStarting();
    void Phase12PushbackMoving();
    void Phase13SetParkingBrake();
    void Phase14GroundCrewLeaves();
    void Phase15TaxiOut();
    void Phase16SafetyBriefing();
    void Phase17ReadyForTakeoff();
    void Phase18Takeoff();
    void Phase19ClimbAndCruise();
    void Phase20TopOfDescent();
    void Phase21Descent();
    void Phase22GearComingDown();
    void Phase23FinalApproach();
    void Phase24Landing();
    void Phase25AfterLanding();
    void Phase26TaxiIn();
    void Phase27AtTheGateAgain();

    // The words the rules are written in.
    bool Waited() const;
    void RestartWait(std::int32_t ticks);
    void GoTo(std::int32_t phase);
    void Play(const std::string& file);
    void ReadChecklist(std::uint32_t n);
    bool BrakeSet() const;
    bool BrakeOff() const;
    bool ShiftC() const;
    void SteerPushback();

    // The options, read at the moment of use.
    bool Passengers() const;
    bool Attendant() const;
    bool ChecklistsOn() const;
    bool PushbackOn() const;

    std::string CaptainWelcome() const;
    std::string AttendantWelcome() const;
    std::string AirlineRecording() const;
    std::string AircraftRecording() const;
    // False for an aircraft of the list that the sound set has no recording of.
    bool HasAircraftRecording() const;
    // Height above the ground less the height the flight started at, in metres.
    double ApproachHeightMetres() const;

    PartContext& context_;
    Checklists& checklists_;
    CaptainAnnouncements& announcements_;

    // This step's thresholds.
    std::int32_t cruiseThreshold_ = 0;
    std::int32_t serviceThreshold_ = 0;

    // The programme's own flags.
    bool boardingDone_ = false;       // phase 3: boarding complete said, the welcome is due
    bool snackServed_ = false;        // phase 19: the cabin service has been announced
    bool cruiseReached_ = false;      // phase 19: above the cruise threshold, waiting to announce
    bool descentAnnounced_ = false;   // phase 21
    bool doorsToManualSaid_ = false;  // phase 27
    bool checklistRead_ = false;      // the phase's checklist has been started; in 23 and 24 it
                                      // also makes the landing announcement due
};

}  // namespace crewcall
