#pragma once
// The Thema declaration of ISS withheld: per company and month a tagged file (XML elements whose
// attribute values are between single quotes, escaped) with one withholding note per service item,
// issued and received ones in the same declaration.

#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TExportacaoThemaMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoThemaMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "TBSQL", "TSQL"); the company's query is opened in the manager.
  static TExportacaoThemaMGR* CreateMgr(TComponent* prOwner);
  void Exportar(TObjExpMunicipal& prObj) override;
  void SetNaoExpParticipantesGaspar(bool prValor) { FNaoExpParticipantesGaspar = prValor; }

  std::string setSQL();
  std::string setInfoRetencao();
  std::string setNotaRetencao();

  // The text of an amount in cents, the digits of "#0.00"; a negative amount records the refusal of
  // the item's file.
  std::string Centavos(const char* prCampo);
  // The last day of the month FRefAtu, DD/MM/YYYY.
  std::string GetDataInformacao() const;

private:
  bool FNaoExpParticipantesGaspar = false;
};

// The Montenegro declarations: per company and month one tagged file of the services provided (the
// issued notes grouped by municipal activity and rate, each group with its base total) and one of the
// services taken (withholding notes).
class TExportacaoISSMontenegroMGR : public TExportacaoThemaMGR {
  KVT_CLASS(TExportacaoISSMontenegroMGR, TExportacaoThemaMGR)

public:
  using TExportacaoThemaMGR::TExportacaoThemaMGR;

  static TExportacaoISSMontenegroMGR* CreateMgr(TComponent* prOwner);
  void Exportar(TObjExpMunicipal& prObj) override;

  std::string setSQLMontenegro();
  std::string setInfoRetencao(int prTipLan, const std::string& prAtividade, Currency prAliquota, Currency prBaseCalculo);
  std::string setNotaRetencao(int prTipLan);
};

}  // namespace escrita
