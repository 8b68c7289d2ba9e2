#pragma once
// Fills the flight rules' seam with the local avatar: the actor they test and whether it is shown
// as its pet.
void InstallActorHooks();
