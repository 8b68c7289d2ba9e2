#include "world/PhantomWaveController.h"

#include "net/XtReader.h"

PhantomWaveController::PhantomData PhantomWaveController::PhantomData::Read(XtReader& reader) {
  PhantomData data;
  data.id = reader.ReadInt();
  data.type = reader.ReadInt();
  for (int32_t& value : data.health) value = reader.ReadInt();
  return data;
}
