#pragma once
// TAtividadeMunicipalMGR: the host's registry of municipal activities (TATVMUNICIPAL) as the
// service writers of imports search it: every version of the activities of one city (of all cities
// without one), each with its code without punctuation in BDCODMUNATVM_SEMMASC, held in memory and
// searched by city, code or CNAE in reference order.

#include <string>
#include <vector>

#include "platform/kvt/dao/SQLMGR.h"

namespace escrita {

class TAtividadeMunicipalMGR : public TSQLMGR {
  KVT_CLASS(TAtividadeMunicipalMGR, TSQLMGR)

public:
  using TSQLMGR::TSQLMGR;

  // ("dmKVTConsulta"; "tbTATVMUNICIPAL"; TATVMUNICIPAL), read only.
  static TAtividadeMunicipalMGR* CreateMgr(TComponent* prOwner);

  // Loads the activities of prCodCid (every city when 0 or less).
  void Carrega(int prCodCid);
  bool Carregado() const { return FCarregado; }
  int GetCidadeCarregada() const { return FCidade; }

  // Positions on the first version, in reference order, of the row of the city whose columns
  // (";"-separated, after BDCODCID) equal the texts given; Next walks the following versions.
  bool Localiza(int prCodCid, const std::string& prCampos, const std::vector<std::string>& prValores);

private:
  bool FCarregado = false;
  int FCidade = 0;
};

}  // namespace escrita
