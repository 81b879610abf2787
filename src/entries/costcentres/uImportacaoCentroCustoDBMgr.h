#pragma once
// Import of cost-centre apportionments from a text file ("|"-separated fields): each line gives a
// percentage of one item of an incoming, outgoing or service entry, or of an other-document entry,
// to an account of the company's cost-centre plan. The lines are written into import-mode line
// managers through the import record, their accounting cost-centre rows are staged, each document's
// shares are checked to total 100 % and the result goes to the host's review screen. A line whose
// percentage does not read or lies outside 0 (excluded) to 100, whose account is not in the plan or
// whose kind is unknown is reported with its number and reason and stages nothing.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TConexaoBanco;
class TImportacaoMovCCPadrao;
class TInconsistencias_KVT;
class TOKA_EMP_TMOVCCDEMDOCF100MGR;
class TOKA_EMP_TMOVCCENTMGR;
class TOKA_EMP_TMOVCCPADRAO_YKMGR;
class TOKA_EMP_TMOVCCSAIMGR;
class TOKA_EMP_TMOVCCSERMGR;
class TQNAB_EMPRESAS_TLCC;
class TfrStatusProcesso;

class TImportacaoCentroCustoMGR : public TComponent {
  KVT_CLASS(TImportacaoCentroCustoMGR, TComponent)

public:
  TImportacaoCentroCustoMGR(TComponent* prOwner, TConexaoBanco& prConexao);
  ~TImportacaoCentroCustoMGR() override;

  // The company, the period and the kinds chosen: ENT, SAI, SER_E, SER_S, DOC_E, DOC_S in order.
  void SetEmpresa(int prEmpresa) { FEmpresa = prEmpresa; }
  void SetDatas(TDateTime prIni, TDateTime prFim) {
    FDataIni = prIni;
    FDataFim = prFim;
  }
  void SetListaLancamentos(const std::array<bool, 6>& prLista) { FListaLancamentos = prLista; }
  void SetSubstituirLancamentos(bool prSubstituir) { FSubstituirLancamentos = prSubstituir; }
  void SetInconsistencias(TInconsistencias_KVT* prLista) { FInconsistencias = prLista; }
  void SetNomeArquivo(const std::string& prArquivo) { FNomeArquivo = prArquivo; }

  // Empties the managers and counters of a previous run.
  void Inicializa();
  // Imports the lines of the file set (or the lines given), then opens the review (or says there is
  // nothing to import).
  void Execute();
  void Execute(const std::vector<std::string>& prLinhas);

  TOKA_EMP_TMOVCCSAIMGR* GetDaoMovCCSai() const { return FDaoMovCCSai; }
  TOKA_EMP_TMOVCCENTMGR* GetDaoMovCCEnt() const { return FDaoMovCCEnt; }
  TOKA_EMP_TMOVCCSERMGR* GetDaoMovCCSer() const { return FDaoMovCCSer; }
  TOKA_EMP_TMOVCCDEMDOCF100MGR* GetDaoMovCCDemDoc() const { return FDaoMovCCDemDoc; }
  // Staged accounting cost-centre rows of each kind.
  TQNAB_EMPRESAS_TLCC* GetQNAB_EMPRESAS_TLCC(const std::string& prTipo) const;
  // Columns by which the confirmed rows of a kind ("ENT", "SAI", "SER", "DOC"; "TLCC" the staged
  // accounting rows) replace the stored ones: empty unless the run replaces existing lines.
  const std::string& GetCamposChave(const std::string& prTipo) const;
  bool GetSubstituirLancamentos() const { return FSubstituirLancamentos; }
  // The run's status frame (the last run's, finished, after Execute).
  TfrStatusProcesso* GetStatus() const { return FStatus; }

private:
  struct TLinhaArquivo;
  struct TDocumento {
    bool Achado = false;
    int Chave = 0;
    int Ordem = 0;
    Currency VlrContabil;
    int CodTer = 0;
    std::string NomeTer;
    int OrdemCCExistente = 0;
    int ChaveContabil = 0;
  };
  void CriaDAONodos();
  bool GetImportaLancamento(const TLinhaArquivo& prL, bool prNovo);
  // The percentage and the account of a line of a chosen kind; each fault reported with the line
  // number prN. False when any.
  bool GetValoresValidos(const TLinhaArquivo& prL, const std::string& prN);
  TDocumento getBuscaLancamento(const TLinhaArquivo& prL);
  void LancaContabil();
  void ChamaProcessoTreeView();
  bool GetAtuExistLanCC();
  TImportacaoMovCCPadrao* RegistroDoTipo(const std::string& prTipo) const;
  TOKA_EMP_TMOVCCPADRAO_YKMGR* LinhasDoTipo(const std::string& prTipo) const;
  TQNAB_EMPRESAS_TLCC* EncenacaoDoTipo(const std::string& prTipo) const;

  TConexaoBanco& FConexao;
  int FEmpresa = 0;
  TDateTime FDataIni;
  TDateTime FDataFim;
  std::string FNomeArquivo;
  std::array<bool, 6> FListaLancamentos{};
  bool FSubstituirLancamentos = false;
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TOKA_EMP_TMOVCCSAIMGR* FDaoMovCCSai = nullptr;
  TOKA_EMP_TMOVCCENTMGR* FDaoMovCCEnt = nullptr;
  TOKA_EMP_TMOVCCSERMGR* FDaoMovCCSer = nullptr;
  TOKA_EMP_TMOVCCDEMDOCF100MGR* FDaoMovCCDemDoc = nullptr;
  TQNAB_EMPRESAS_TLCC* FQNAB_EMPRESAS_TLCCSAI = nullptr;
  TQNAB_EMPRESAS_TLCC* FQNAB_EMPRESAS_TLCCENT = nullptr;
  TQNAB_EMPRESAS_TLCC* FQNAB_EMPRESAS_TLCCSER = nullptr;
  TQNAB_EMPRESAS_TLCC* FQNAB_EMPRESAS_TLCCDemDoc = nullptr;
  TImportacaoMovCCPadrao* FImportacaoCC_Sai = nullptr;
  TImportacaoMovCCPadrao* FImportacaoCC_Ent = nullptr;
  TImportacaoMovCCPadrao* FImportacaoCC_Ser = nullptr;
  TImportacaoMovCCPadrao* FImportacaoCC_DemDoc = nullptr;
  std::unique_ptr<TComponent> FObjetos;  // owner of the run's managers
  // The document of the lines being read and the line written last for it.
  TDocumento FDocumento;
  std::string FTipoLancamentoAtual;
  TImportacaoMovCCPadrao* FImportacaoPadrao = nullptr;
  int FUltimaLinha = -1;
  int FLinha = 0;
  int FOrdemLan = 0;
  Currency FSomaValor;
  Currency FSomaPorcentagem;
  bool FPeriodoBloqueado = false;
  std::string FCNPJEmpresa;
  bool FTemEmpresa = false;
  std::string FCamposChaveEnt;
  std::string FCamposChaveSai;
  std::string FCamposChaveSer;
  std::string FCamposChaveDemDoc;
  std::string FCamposChaveQNAB_EMP_TLCC;
  TfrStatusProcesso* FStatus = nullptr;
};

}  // namespace escrita
