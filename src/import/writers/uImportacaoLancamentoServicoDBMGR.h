#pragma once
// The import of service entries (taken, TIPLAN 1, and rendered, 0) from the standard service line
// layout or a partner's JSON lines: on the standard-layout base, the managers and writers of a
// service run, the service columns and their positions, the transfer of a line into the service
// header, item and withholding writers, and the review (the host's review tree, or, in scheduled
// and background runs, the confirmation by the review utility created by name).

#include <memory>
#include <string>

#include "import/other/uImportacaoLancamentoPadraoMGR.h"

namespace escrita {

class TConexaoBanco;
class TLancamentoServicoMGR;
class TLancamentoItemServicoMGR;
class TOKA_BASE_TTABSITNFISSMGR;
class TOKA_BASE_TTABTPNFMGR;
class TImportacaoLancamentoServico;
class TImportacaoItemLancamentoServico;
class TImportacaoMovSerDMED;
class TImportacaoDeducaoPadrao;
class TTERCEIROMGR;

class TImportacaoLancamentoServicoMGR : public TImportacaoLancamentoPadraoMGR {
  KVT_CLASS(TImportacaoLancamentoServicoMGR, TImportacaoLancamentoPadraoMGR)

public:
  explicit TImportacaoLancamentoServicoMGR(TComponent* prOwner);
  ~TImportacaoLancamentoServicoMGR() override;
  static TImportacaoLancamentoServicoMGR* CreateMgr(TComponent* prOwner) {
    return new TImportacaoLancamentoServicoMGR(prOwner);
  }

  void SetCodProdDefault(int prCodProd) { FCodProdDefault = prCodProd; }
  void SetProdutoUmAUm(bool prUmAUm) { FProdutoUmAUm = prUmAUm; }

  TLancamentoServicoMGR* GetLancamentoDAO() const { return FLancamentoServicoDAO; }
  TLancamentoItemServicoMGR* GetLancamentoItemDAO() const { return FLancamentoItemServicoDAO; }
  int GetCODTIPOISS() const { return wCODTIPOISS; }

  // The line's credit origin as the item keeps it (the file's plus 1; -1 for a negative value).
  static int IndOrigCredLinha(int prValor);
  // The line's credit-base text onto the revenue nature (services rendered) or the credit-base
  // nature (services taken; -1 for a text that is not a number); -1 where nothing is set.
  static void BaseCreditoLinha(const std::string& prTexto, int prTipLan, int& prNatRec, int& prNatBCCred);
  // The kind of entry of the line's BDTIPLAN: "E…" rendered (0), another non-blank text taken (1),
  // blank 0.
  static int TipLanLinha(const std::string& prTexto);
  // The income nature (BDCODNATREND) whose description code is prNatRend and whose revenue code's
  // first four characters are prCodReceita, of the tax prTrib when given; -1 when none.
  static int CodigoNaturezaRendimento(TConexaoBanco& prConexao, int prNatRend, int prCodReceita,
                                      const std::string& prTrib);

protected:
  void SetSqlAuxiliares() override;
  void CriaDAONodos() override;
  void SetAggregates() override;
  void DefineCdsFieldsLancamento() override;
  void SetListaPosicaoCampos() override;
  void SetCamposLancamentoDAO() override;
  void SetCamposLancamentoItemDAO() override;
  bool GerarRetencaoDAO() override;
  void SetCamposRetencaoDAO() override;
  void ChamaProcessoTreeView() override;
  // A partner's invoice the company has stored (same number, kind, series, species, date and
  // customer): told once as stored, never stored again.
  bool LancamentoJaGravado() override;

private:
  // The situation code of an export code (the whole situation table), -1 when none.
  int SituacaoDoCodigoExp(int prCodigoExp);
  // The CITY code of an IBGE code, -1 when none.
  int CidadeDoIBGE(int prIBGE);
  // The city of the run's company, 0 when unknown.
  int CidadeEmpresa();
  void ConfirmaSemTela();
  // Whether the run was started from the service import screen (the income natures are read).
  bool DaTelaServicos() const;

  TLancamentoServicoMGR* FLancamentoServicoDAO = nullptr;
  TLancamentoItemServicoMGR* FLancamentoItemServicoDAO = nullptr;
  TImportacaoLancamentoServico* FImportacaoServico = nullptr;
  TImportacaoItemLancamentoServico* FImportacaoItemServico = nullptr;
  // The DMED writer on the header manager's DMED rows (FImportacaoMovSerDMED).
  std::unique_ptr<TImportacaoMovSerDMED> FDMEDServico;
  // A partner's run: the participant registry its customers are registered in (held for the
  // review, with its per-reference rows) and the INSS deduction writer on the entry's deduction
  // rows (FImportacaoDeducaoPadrao).
  TTERCEIROMGR* FParticipanteDAO = nullptr;
  std::unique_ptr<TImportacaoDeducaoPadrao> FDeducaoServico;
  TOKA_BASE_TTABSITNFISSMGR* FSqlSITNFISS = nullptr;
  TOKA_BASE_TTABTPNFMGR* FSqlTipoNota = nullptr;
  int FCodProdDefault = 0;
  bool FProdutoUmAUm = false;
  int wCODTIPOISS = 0;
  int FCodCidEmp = 0;
  int FTipLanAtual = 0;
};

}  // namespace escrita
