#pragma once
// Completes the D162 rows (SPED runs) or the carried-goods rows of exits a CT-e import staged for
// the NF-e its cargo carries, from each key's portal page: model, date, series, number, amounts and
// the page's volumes and weights (which replace what the row held).

#include "import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"

namespace escrita {

class TImportacaoMovSaiD162;
class TImportacaoMovSaiCarTr;

class TCarregaDadosCargaTranportadaNFE : public TCarregaDadosOutrasInfoNFEPadrao {
public:
  using TCarregaDadosOutrasInfoNFEPadrao::TCarregaDadosOutrasInfoNFEPadrao;
  // The writers of the D162 rows and of the carried-goods rows (borrowed).
  void SetImportacaoCarga(TImportacaoMovSaiD162* prD162, TImportacaoMovSaiCarTr* prCarTr) {
    FD162 = prD162;
    FCarTr = prCarTr;
  }

protected:
  void CarregaDados(bool prIsSped) override;
  void CheckWrite() override;
  void SetDadosD162() override;
  void SetDadosSaiCartr() override;

private:
  TDAOFactory* Gerente(bool prIsSped) const;

  TImportacaoMovSaiD162* FD162 = nullptr;
  TImportacaoMovSaiCarTr* FCarTr = nullptr;
};

}  // namespace escrita
