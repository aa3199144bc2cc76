/*
 * Supplies a JUCE audio device type with one stereo output that throws away what it is given.
 * useFakeAudio() registers the type with a device manager and selects it, and devices then come
 * from createDevice(). Once a device is started, its own thread calls the callback until stop()
 * ends it. The callback pointer is shared between that thread and the one that starts and stops
 * the device, so it is atomic.
 */
#pragma once
// An audio output for machines without a sound card: a thread that pulls blocks from the callback
// about ten times faster than real time, so playback positions move and streams reach their end.

#include "base/Juce.h"

#include <atomic>

namespace elvane::test
{
class FakeAudioDevice : public juce::AudioIODevice, private juce::Thread
{
public:
    FakeAudioDevice() : juce::AudioIODevice ("Fake output", "Fake"), juce::Thread ("fake-audio") { }
    // Ends the thread while the members that run() uses still exist.
    ~FakeAudioDevice() override { close(); }

    juce::StringArray getOutputChannelNames() override { return { "L", "R" }; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return { 44100.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 512 }; }
    int getDefaultBufferSize() override { return 512; }
    // Ignores the requested channels, rate and block size, as the getters report fixed ones. An
    // empty string tells JUCE that opening succeeded.
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override
    {
        opened = true;
        return {};
    }
    void close() override
    {
        stop();
        opened = false;
    }
    bool isOpen() override { return opened; }
    void start (juce::AudioIODeviceCallback* cb) override
    {
        // A restart first ends the old thread and tells the old callback that it has stopped.
        stop();
        if (cb != nullptr)
            cb->audioDeviceAboutToStart (this);
        // Set after audioDeviceAboutToStart() and before the thread runs, so the first block
        // reaches a prepared callback.
        callback = cb;
        startThread();
    }
    void stop() override
    {
        // The thread ends before the callback is told, so no block follows audioDeviceStopped().
        // The exchange leaves null behind, so a second stop() notifies nobody.
        stopThread (2000);
        if (auto* cb = callback.exchange (nullptr))
            cb->audioDeviceStopped();
    }
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return 512; }
    double getCurrentSampleRate() override { return 44100.0; }
    int getCurrentBitDepth() override { return 16; }
    // The number is a bit mask: 3 sets bits 0 and 1, the left and right channels.
    juce::BigInteger getActiveOutputChannels() const override { return 3; }
    juce::BigInteger getActiveInputChannels() const override { return 0; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    void run() override
    {
        juce::AudioBuffer<float> buffer (2, 512);
        while (!threadShouldExit())
        {
            if (auto* cb = callback.load())
                cb->audioDeviceIOCallbackWithContext (nullptr, 0, buffer.getArrayOfWritePointers(), 2, 512, {});
            // A block holds 512 / 44100 s, about 11.6 ms of sound, but the next one follows after
            // roughly 1 ms.
            sleep (1);
        }
    }

    std::atomic<juce::AudioIODeviceCallback*> callback { nullptr };
    bool opened = false;
};

class FakeAudioType : public juce::AudioIODeviceType
{
public:
    FakeAudioType() : juce::AudioIODeviceType ("Fake") { }
    void scanForDevices() override { }
    juce::StringArray getDeviceNames (bool wantInputNames) const override
    {
        return wantInputNames ? juce::StringArray() : juce::StringArray ("Fake output");
    }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice*, bool asInput) const override { return asInput ? -1 : 0; }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String& outputName, const juce::String&) override
    {
        return outputName.isEmpty() || outputName == "Fake output" ? new FakeAudioDevice() : nullptr;
    }
};

/** Makes the fake output the device type of `devices`. */
inline void useFakeAudio (juce::AudioDeviceManager& devices)
{
    // The type has to be registered before it can be selected by its name, "Fake".
    devices.addAudioDeviceType (std::make_unique<FakeAudioType>());
    devices.setCurrentAudioDeviceType ("Fake", true);
}
} // namespace elvane::test
