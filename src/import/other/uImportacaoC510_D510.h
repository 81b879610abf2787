#pragma once
// TImportacaoC510_D510: the writer of the Convênio 115 item complement of a product line, C510 for
// an energy document (model 6, table OKA_EMP_TENEGAS) and D510 for a communication one (models 21
// and 22, OKA_EMP_TENETELE). The importer resets it, gives the values and calls SetRegistro. It
// does not own the two managers it is handed.

#include <string>

#include "platform/rtl/SysUtils.h"

namespace escrita {

class TOKA_EMP_TC510MGR;
class TOKA_EMP_TD510MGR;

class TImportacaoC510_D510 : public TObject {
public:
  TImportacaoC510_D510() = default;
  ~TImportacaoC510_D510() override;

  // The managers of the rows (handed, never freed here).
  void SetOKA_EMP_TC510(TOKA_EMP_TC510MGR* prDAO) { FOKA_EMP_TC510 = prDAO; }
  void SetOKA_EMP_TD510(TOKA_EMP_TD510MGR* prDAO) { FOKA_EMP_TD510 = prDAO; }

  // Every value not given (-1, the model "#").
  void InicializaVariaveis();
  void SetCodEmpLay(int v) { CodEmpLay = v; }
  void SetChaveLay(int v) { ChaveLay = v; }
  void SetOrdemLay(int v) { OrdemLay = v; }
  void SetOrdemProLay(int v) { OrdemProLay = v; }
  void SetCodClaEnetelLay(int v) { CodClaEnetelLay = v; }
  void SetIndRecLay(int v) { IndRecLay = v; }
  void SetModeloNota(const std::string& v) { ModeloNota = v; }

  // One row on the manager of the model (6: C510; 21 and 22: D510; any other writes nothing), with
  // the values given and, in bulk-import mode, the manager's session; posted only when company,
  // key, item order and product order are all given (otherwise the row is dropped). Answers whether
  // a row was posted.
  bool SetRegistro();

  int CodEmpLay = -1, ChaveLay = -1, OrdemLay = -1, OrdemProLay = -1, CodClaEnetelLay = -1, IndRecLay = -1;
  std::string ModeloNota = "#";

private:
  TOKA_EMP_TC510MGR* FOKA_EMP_TC510 = nullptr;  // handed
  TOKA_EMP_TD510MGR* FOKA_EMP_TD510 = nullptr;  // handed
};

}  // namespace escrita
