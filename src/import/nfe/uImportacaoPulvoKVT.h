#pragma once
// The module's client of the document-capture service: registers a company and a list of access
// keys with the service, starts its download processes, tells whether a company is known to it and
// returns the keys it holds for a company. Created by the host's screens; the service client and
// its settings live with the object. Errors of the service reach the caller.

#include <memory>
#include <string>
#include <vector>

#include "platform/enlace/MetodosPulvoKVT.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TEdit_Codigo_Search_KVT;
class TInconsistencias_KVT;

class TImportacaoPulvoKVT_YK : public TImportacaoPulvoKVT_Padrao {
public:
  explicit TImportacaoPulvoKVT_YK(TComponent* AOwner);
  ~TImportacaoPulvoKVT_YK() override;
  TImportacaoPulvoKVT_YK(const TImportacaoPulvoKVT_YK&) = delete;
  TImportacaoPulvoKVT_YK& operator=(const TImportacaoPulvoKVT_YK&) = delete;

  bool EmpresaExisteNoPulvo(int prCodEmp);
  // Process 0 of the service (download of keys) for the company.
  void BaixarChavesPulvoFree(int prCodEmp);
  // Process 1 of the service (download of XML files) for the company.
  void BaixarXMLPulvoFree(int prCodEmp);
  // The JSON array of the keys the service holds for the company, as it gives it.
  std::string GetChavesPulvoFree(int prCodEmp);
  // Registers the company of the edit from prDataIni, then sends its keys (the captions of the list,
  // in order) as "company;key" strings; each call sends only its own keys. prTipo is not used.
  void EnviaNFeCTePulvo(TEdit_Codigo_Search_KVT* prCodEmp, const std::vector<std::string>& prListaNotas,
                        const std::string& prTipo, const std::string& prDataIni);

  void SetEditCodEmp(TEdit_Codigo_Search_KVT* prEdit) { FEditCodEmp = prEdit; }
  void SetInconsistencias_KVT(TInconsistencias_KVT* prLista) { FInconsistencias_KVT = prLista; }

private:
  TComponent* FOwner = nullptr;
  TEdit_Codigo_Search_KVT* FEditCodEmp = nullptr;
  TInconsistencias_KVT* FInconsistencias_KVT = nullptr;
  std::vector<std::string> FJsonArray;
  std::unique_ptr<TConfPulvoKVT> wSQLConnectionMetodosPulvo;
  std::unique_ptr<TMetodosPulvoKVTServiceClient> FMetodosPulvoKVT;
};

}  // namespace escrita
