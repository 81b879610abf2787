#pragma once
// The configurable figures of the Simples Nacional statement report: a plan of formula rows of the
// configurable consultations (TCONFCONSFORM, quadros TPLANOCONSCONF_Q) evaluated for every selected
// head office, each establishment of its group and each month, written to the work table and then
// summed per head office into five in-memory datasets: monthly purchases (quadro 1), monthly sales
// and services (2), added value (3), the figures of quadro 4 and the factor R (5, shown only when a
// payment guide of the last month says "FATOR").

#include <functional>
#include <string>
#include <vector>

#include "simples/uApuracao_Configuravel_Padrao_YK_DBMGR.h"

namespace escrita {

class TClientDataSet;
class TEdit_Date_Padrao_KVT;
class TfrStatusProcesso;
class TOKA_REL_RELATORIO_CONF;

// The company's Simples Nacional plan configuration of a month, as the assessment keeps it: whether
// the payroll of the month before is taken. The assessment installs the reader; without one the
// flag is false.
class TSimplesNacionalMGR {
public:
  using TLeitorFolhaMesPassado = std::function<bool(int prEmpresa, int prReferencia)>;
  static void SetLeitorFolhaPagMesPassado(TLeitorFolhaMesPassado prLeitor);
  static bool GetFolhaPagMesPassado(int prEmpresa, int prReferencia);
};

class TApuracao_Configuravel_Rel_DemonstrativoSN_MGR : public TApuracao_Configuravel_Padrao_YK_DBMGR {
  KVT_CLASS(TApuracao_Configuravel_Rel_DemonstrativoSN_MGR, TApuracao_Configuravel_Padrao_YK_DBMGR)

public:
  using TApuracao_Configuravel_Padrao_YK_DBMGR::TApuracao_Configuravel_Padrao_YK_DBMGR;
  ~TApuracao_Configuravel_Rel_DemonstrativoSN_MGR() override;

  // A process class over the query module ("dmKVTConsulta", "TBSQL", "TSQL").
  static TApuracao_Configuravel_Rel_DemonstrativoSN_MGR* CreateMgr(TComponent* prOwner);

  bool Inicializa() override;
  void SetCriaParser() override;
  void SetNomeCampoTabela() override;
  std::vector<TObjetoTela> GetObjCarregaForm() override;
  void SetCarregaFormulas() override;
  void Execute(TComponent* prOwner) override;
  virtual void SetCarregaFormulasCompletaCalculo();
  virtual void CompletaCalculo();
  virtual void GravaResult();
  virtual void Calcular();

  // Creates the work-table writer and re-creates the five datasets (owned).
  void iniciaComponentes();
  // Defines the five datasets, linked to prDataSource by BDCODEMP.
  void SetCampoClientDataSet(TComponent* prDataSource);
  void LimpaTabela();
  void SetFinalizaBarra();
  void SetRefInicial(TEdit_Date_Padrao_KVT* p) { FRefInicial = p; }
  void SetRefFinal(TEdit_Date_Padrao_KVT* p) { FRefFinal = p; }

  TClientDataSet* ClientDataSetComprasMensais() const { return FClientDataSetComprasMensais; }
  TClientDataSet* ClientDataSetVendasSerMensais() const { return FClientDataSetVendasSerMensais; }
  TClientDataSet* ClientDataSetValorAdicionado() const { return FClientDataSetValorAdicionado; }
  TClientDataSet* ClientDataSetExcCompras() const { return FClientDataSetExcCompras; }
  TClientDataSet* ClientDataSetFatorR() const { return FClientDataSetFatorR; }

private:
  TEdit_Date_Padrao_KVT* FRefInicial = nullptr;
  TEdit_Date_Padrao_KVT* FRefFinal = nullptr;
  TClientDataSet* FClientDataSetComprasMensais = nullptr;
  TClientDataSet* FClientDataSetVendasSerMensais = nullptr;
  TClientDataSet* FClientDataSetValorAdicionado = nullptr;
  TClientDataSet* FClientDataSetExcCompras = nullptr;
  TClientDataSet* FClientDataSetFatorR = nullptr;
  TSQLMGR* wEmpresaMgr = nullptr;
  TOKA_REL_RELATORIO_CONF* FRelConf = nullptr;
  int FRefAtu = 0;
  std::string FDataIni;
  std::string FDataFim;
  TfrStatusProcesso* FStatusProgresso = nullptr;

  int GetRefInicial() const;
  int GetRefFinal() const;
  void PreencheConjuntos(int prMatriz, int prUltimaRef);
};

}  // namespace escrita
