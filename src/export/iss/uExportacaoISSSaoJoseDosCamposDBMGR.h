#pragma once
// The DSF file of São José dos Campos: per company and month a header H (the municipal registration)
// and a line T per item of each service entry of the period (the document, the other party, the
// places of establishment and of the service, the ISS codes of the item's DSF data, the amounts and
// the federal withholdings), the fields one after the other at fixed widths. Cancelled, denied and
// voided documents never appear; an entry the inner joins leave out (no participant, city, state or
// country) is named in a message.

#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoISSSaoJoseDosCamposMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoISSSaoJoseDosCamposMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS"); the layout's query is opened in the manager.
  static TExportacaoISSSaoJoseDosCamposMGR* CreateMgr(TComponent* prOwner);
  void Exportar(TObjExpMunicipal& prObj) override;
  void SetckNaoExpParticipantesSaoJoseDosCampos(bool prValor) { FckNaoExpParticipantesSaoJoseDosCampos = prValor; }

  std::string GetSQL();
  void PreencheCabecalho();
  void PreencheArquivo();
  // <folder>/DSF_<company, six digits>_<MMYYYY>
  std::string GetNomeArquivo() const;
  // FRefAtu as MM + prDelimitador + YYYY.
  std::string GetReferencia(const std::string& prDelimitador) const;

private:
  void AvisaDocumentosFora();
  bool FckNaoExpParticipantesSaoJoseDosCampos = false;
};

}  // namespace escrita
