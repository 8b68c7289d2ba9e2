#pragma once
// The steps of ActorMesh that later work owns, least form: fading (`shouldFadeActor`, always
// false). The small mesh queries beside it (movement offset, static state, pet saddle) live in
// ActorMeshLaterSteps.cpp.
