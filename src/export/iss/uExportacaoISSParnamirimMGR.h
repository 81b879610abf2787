#pragma once
// The DMS of Parnamirim, Jaboatão dos Guararapes, Olinda and Cabo de Santo Agostinho, the declaration
// of services taken: an XML file (ISO-8859-1, as it declares) per company and month with a header, a
// record per provider (tompre) and per legal basis (basleg), each once, a record per received service
// item (docrec) and a trailer with the counts. Texts are escaped; a character outside ISO-8859-1 is
// written as its closest Latin form.

#include <string>
#include <vector>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoISSParnamirimMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoISSParnamirimMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS"); the layout's query is opened in the manager.
  static TExportacaoISSParnamirimMGR* CreateMgr(TComponent* prOwner);
  void Exportar(TObjExpMunicipal& prObj) override;

  std::string MontaSQL();
  void PreencheArquivo();
  // The amount with two decimals and a point, the sign kept.
  static std::string GetValorCur(Currency prValor);
  // The text, or its first (its last with prUltimosDigitos) prTamMaxString characters.
  static std::string ControlaTamString(const std::string& prString, int prTamMaxString, bool prUltimosDigitos);

private:
  bool FNaoExpParticipantesParnamirim = false, FckNaoExpParticipantesJaboatao = false, FckNaoExpParticipantesOlinda = false,
       FckNaoExpParticipantesSantoAgo = false;
  std::vector<std::string> FListBase, FListTer;
};

}  // namespace escrita
