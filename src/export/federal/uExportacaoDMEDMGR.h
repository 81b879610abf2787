#pragma once
// The DMED import file (annual declaration of medical services and health receipts): one file per
// selected head office, covering the service entries of the company and its branches issued in the
// period, with the amounts received from each holder and from each holder's beneficiaries. Records
// are text lines of fields each followed by "|".

#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace escrita {

class TInconsistencias_KVT;

class TExportacaoDMEDMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoDMEDMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoDMEDMGR() override;

  // ("dmYKEmpresaConsulta", "TBOKA_INT_TDACON", "OKA_INT_TDACON").
  static TExportacaoDMEDMGR* CreateMgr(TComponent* prOwner);
  // The base's, then not rectifying, no special situation, no receipt, no event date.
  bool Inicializa() override;

  // The declaration rectifies the one of receipt NrRec; a special situation (closing, merger) of
  // DataEvento.
  bool DecRet = false;
  bool SitEsp = false;
  std::string NrRec;
  TDateTime DataEvento;
  // The day the run takes as today (0: the system's), which decides the reference year.
  TDateTime Hoje;

  // The run's findings (handed): branches and companies that do not declare, files not saved.
  void SetInconsistencias_KVT(TInconsistencias_KVT* prLista);

  // One file per head office with holders in the period (a head office without its accountant is
  // refused with its line); "Arquivo(s) exportado(s) com sucesso!" only
  // when every file was saved, "Nenhum arquivo exportado!" when none was to be.
  void Execute() override;

  const std::vector<std::string>& GetArquivosGravados() const { return FArquivosGravados; }
  const std::vector<std::string>& GetArquivosComErro() const { return FArquivosComErro; }
  int GetTitulares() const { return FTitulares; }
  int GetBeneficiarios() const { return FBeneficiarios; }
  int GetAnoRef() const { return FAnoRef; }

  // The statement of the holders' entries of head office prEmpresa and its branches in the period of
  // the date edits (one row per entry).
  std::string GetSQLTitulares(int prEmpresa) const;

  // The layout identifier of a reference year (empty from 2019 on).
  static std::string IdLeiaute(int prAnoRef);
  // An amount as its digits with two decimals (1.250,00 is 125000).
  static std::string ValorDmed(Currency prValor);

private:
  struct TTitular;
  // The entries that count, from " from ...": services rendered in the period by the head office and
  // its branches, not cancelled, with items, none of an activity left out of the DMED.
  TTextoSQL DocumentosDmed(int prEmpresa) const;
  std::vector<std::string> Arquivo(int prEmpresa, const std::vector<Variant>& prCadastro);

  int FAnoRef = 0;
  std::string FEmpresasFiltro;
  TInconsistencias_KVT* FInconsistencias = nullptr;  // handed
  std::vector<std::string> FArquivosGravados, FArquivosComErro;
  int FTitulares = 0, FBeneficiarios = 0;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
};

}  // namespace escrita
