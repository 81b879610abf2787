#include "import/nfe/uImportacaoPulvoKVT.h"

#include <nlohmann/json.hpp>

#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"

namespace escrita {

TImportacaoPulvoKVT_YK::TImportacaoPulvoKVT_YK(TComponent* AOwner) : FOwner(AOwner) {
  FMetodosPulvoKVT = TConfMetodosRemotosPulvoKVT::CriaMetodosRemotosPulvoKVT(wSQLConnectionMetodosPulvo, AOwner, true);
}

TImportacaoPulvoKVT_YK::~TImportacaoPulvoKVT_YK() {
  FMetodosPulvoKVT.reset();
  wSQLConnectionMetodosPulvo.reset();
  FInconsistencias_KVT = nullptr;
  FEditCodEmp = nullptr;
}

bool TImportacaoPulvoKVT_YK::EmpresaExisteNoPulvo(int prCodEmp) { return FMetodosPulvoKVT->EmpresaExisteNoPulvo(prCodEmp); }

void TImportacaoPulvoKVT_YK::BaixarChavesPulvoFree(int prCodEmp) { FMetodosPulvoKVT->CriaProcesso(0, prCodEmp); }

void TImportacaoPulvoKVT_YK::BaixarXMLPulvoFree(int prCodEmp) { FMetodosPulvoKVT->CriaProcesso(1, prCodEmp); }

std::string TImportacaoPulvoKVT_YK::GetChavesPulvoFree(int prCodEmp) { return FMetodosPulvoKVT->RecebeChavesNFE(prCodEmp); }

void TImportacaoPulvoKVT_YK::EnviaNFeCTePulvo(TEdit_Codigo_Search_KVT* prCodEmp,
                                              const std::vector<std::string>& prListaNotas, const std::string&,
                                              const std::string& prDataIni) {
  const int wEmp = prCodEmp ? prCodEmp->GetCodigo() : 0;
  for (const auto& wChave : prListaNotas) FJsonArray.push_back(std::to_string(wEmp) + ";" + wChave);
  // Emptied whatever the service answers: the next call sends only its own keys.
  struct TEsvazia {
    std::vector<std::string>& v;
    ~TEsvazia() { v.clear(); }
  } wEsvazia{FJsonArray};
  AddEmpresaPulvo(*FMetodosPulvoKVT, wEmp, prDataIni);
  FMetodosPulvoKVT->AdicionaChaveNFE(nlohmann::json(FJsonArray).dump());
}

}  // namespace escrita
