# The voice packs: the Russian crew's in $(BUILD)/voicepack (part of every build) and the English
# crew's in $(BUILD)/voicepack-en. VOICE picks the pack `make demo` and `make run` fly with:
# VOICE=ru (the default) or VOICE=en; the English demo renders $(BUILD)/flight-en.wav.
VOICES := ru en
VOICE ?= ru
ifeq ($(filter $(VOICE),$(VOICES)),)
$(error VOICE=$(VOICE) names no voice pack; choose one of: $(VOICES))
endif
VOICE_SUFFIX := $(if $(filter-out ru,$(VOICE)),-$(VOICE))
VOICEPACK := voicepack$(VOICE_SUFFIX)

.PHONY: voicepack voicepack-en
voicepack voicepack-en: build
	cmake --build $(BUILD) --target $@
