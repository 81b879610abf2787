#pragma once
// The IPM declaration: ";"-separated records 10 (document), 20 (service line) and 30 (participant),
// one file per company, posting month and direction (IPM_E of the services issued, IPM_T of those
// taken); with the Redução Z box also the coupons' ISS, one service line per rate.

#include <string>

#include "export/iss/uExportacoesMunicipaisDBMGR.h"

namespace escrita {

class TSQLMGR;

class TExportacaoISSIPMMGR : public TExportacoesMunicipaisDBMGR {
  KVT_CLASS(TExportacaoISSIPMMGR, TExportacoesMunicipaisDBMGR)

public:
  using TExportacoesMunicipaisDBMGR::TExportacoesMunicipaisDBMGR;

  // ("dmKVTConsulta", "tbTEmpresas", "TEMPRESAS").
  static TExportacaoISSIPMMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  void Exportar(TObjExpMunicipal& prObj) override;

  void SetExpServRedZ(bool prValor) { FExpServRedZ = prValor; }
  void SetNaoExpParticipantesLuizAlves(bool prValor) { FNaoExpParticipantesLuizAlves = prValor; }
  // The query of the routed companies' services (and coupons) of the screen's period.
  std::string GetSQL() const;
  // *cur(N)*: two decimals with a point, zero-filled on the left to prTamanho characters.
  static std::string GetValorCur(Currency prValor, int prTamanho);

private:
  std::string Tipo10(TSQLMGR& q);
  std::string Tipo20(TSQLMGR& q);
  std::string Tipo30(TSQLMGR& q);
  std::string Inicio20(TSQLMGR& q);
  // One message per entry of the period the joins leave out, naming what it lacks.
  void AvisaDocumentosFora();
  bool FExpServRedZ = false;
  bool FExpST = false;
  bool FNaoExpParticipantesLuizAlves = false;
  int FTipoDoc = 0;
  int FCodAtvm = 0;
};

}  // namespace escrita
