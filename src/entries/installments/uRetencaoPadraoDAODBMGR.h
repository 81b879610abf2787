#pragma once
// Manager of the withholdings of an entry on its screen: the screen's controls, the loading and
// saving of the row, and the calculation of the withheld taxes from the accounting value. The rules
// that depend on the screen follow the class name of the manager's owner: the other-document entry
// screen ("TfrLancamentoDemaisDocumentos") takes its income tax from the payroll product's tables.

#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "core/uYKTypes.h"
#include "entries/installments/uRetencaoPadraoDAODB.h"
#include "platform/kvt/PackagesUtil.h"

namespace escrita {

class TComboBox;

class TRetencaoPadraoDAOMGR : public TRetencaoPadraoDAO {
  KVT_CLASS(TRetencaoPadraoDAOMGR, TRetencaoPadraoDAO)

public:
  KVT_CONSTRUTOR_TABELA(TRetencaoPadraoDAO)
  ~TRetencaoPadraoDAOMGR() override;

  // Rates of the calculation (fractions).
  static constexpr double C_PER_PIS = 0.0065;
  static constexpr double C_PER_COFINS = 0.03;
  static constexpr double C_PER_CSOCIAL = 0.01;
  static constexpr double C_PER_IRRET = 0.015;
  static const Currency C_PER_INSSRET;  // 0.1100

  // ---- virtual operations, in slot order after the complementary-data base's -------------------
  // Screen -> row (appends when the manager holds no row being written); does not post.
  void SetDados() override;
  // Row -> screen: the withheld values into their edits; nothing for an empty dataset.
  void CarregarDados() override;
  // When the parent entry exists and is not browsing: opens the screen named by SetNomeForm,
  // loads the row and, for an empty dataset that is not being edited, runs Calcular.
  void Show(TComponent* prSender) override;
  void Confirmar() override;
  // The withheld taxes of the row on its screen, from the accounting value of the screen.
  virtual void Calcular();
  // Stores [this manager, prDataSet] as the objects of the import review screen.
  virtual void ShowGridImportacao(TComponent* prSender, TDAOFactory* prDataSet);
  // True when PIS, COFINS, IR, ISS or CSLL of the row differs from the value last handed to the
  // accounting apportionment.
  virtual bool AlterouRetencao();

  bool Inicializa() override;

  // True when the participant (SetCODTER) is a Brazilian legal entity: its CNPJ in VW_TTERCEIRO,
  // non-digits removed, has 14 digits and its country code is 30.
  bool FGetTipoTer();

  // ---- screen controls (handed by the host screen, never freed here) --------------------------
  void SetCODEMPMGR(TCustomEdit* prEdit) { FCODEMPMGR = prEdit; }
  TCustomEdit* getCODEMPMGR() const { return FCODEMPMGR; }
  void SetCHAVEMGR(TCustomEdit* prEdit) { FCHAVEMGR = prEdit; }
  TCustomEdit* getCHAVEMGR() const { return FCHAVEMGR; }
  void SetVALORCONTABILMGR(TCustomEdit* prEdit) { FVALORCONTABILMGR = prEdit; }
  TCustomEdit* getVALORCONTABILMGR() const { return FVALORCONTABILMGR; }
  void SetTIPOCODMGR(TCustomEdit* prEdit) { FTIPOCODMGR = prEdit; }  // document type
  void SetEditDataEmissao(TCustomEdit* prEdit) { FEditDataEmissao = prEdit; }
  void SetDTANOMGR(TCustomEdit* prEdit) { FDTANOMGR = prEdit; }
  void SetDTMESMGR(TCustomEdit* prEdit) { FDTMESMGR = prEdit; }
  void SetVLRPISMGR(TCustomEdit* prEdit) { FVLRPISMGR = prEdit; }
  TCustomEdit* getVLRPISMGR() const { return FVLRPISMGR; }
  void SetVLRCOFINSMGR(TCustomEdit* prEdit) { FVLRCOFINSMGR = prEdit; }
  TCustomEdit* getVLRCOFINSMGR() const { return FVLRCOFINSMGR; }
  void SetVLRCSOCIALMGR(TCustomEdit* prEdit) { FVLRCSOCIALMGR = prEdit; }
  TCustomEdit* getVLRCSOCIALMGR() const { return FVLRCSOCIALMGR; }
  void SetVLRIRMGR(TCustomEdit* prEdit) { FVLRIRMGR = prEdit; }
  TCustomEdit* GetVLRIRMGR() const { return FVLRIRMGR; }
  void SetINSSRETMGR(TCustomEdit* prEdit) { FINSSRETMGR = prEdit; }
  TCustomEdit* GetINSSRETMGR() const { return FINSSRETMGR; }
  void SetISSRETMGR(TCustomEdit* prEdit) { FISSRETMGR = prEdit; }
  TCustomEdit* GetISSRETMGR() const { return FISSRETMGR; }
  void SetVlrBaseIRPF_MGR(TCustomEdit* prEdit) { FVlrBaseIRPF_MGR = prEdit; }
  TCustomEdit* getVlrBaseIRPFMGR() const { return FVlrBaseIRPF_MGR; }
  void SetNatRendPIS_MGR(TCustomEdit* prEdit) { FNatRendPIS_MGR = prEdit; }
  void SetNatRendCofins_MGR(TCustomEdit* prEdit) { FNatRendCofins_MGR = prEdit; }
  void SetNatRendContSocial_MGR(TCustomEdit* prEdit) { FNatRendContSocial_MGR = prEdit; }
  void SetNatRendIRRFMGR(TCustomEdit* prEdit) { FNatRendIRRFMGR = prEdit; }

  // ---- state ----------------------------------------------------------------------------------
  void SetCODTER(int prCodTer) { FCODTER = prCodTer; }
  int GetCODTER() const { return FCODTER; }
  void SetZeraRetencao(bool prZera) { FZeraRetencao = prZera; }
  // Other documents: the entry posts the income tax of an individual.
  void SetLanIRRF(bool prLancIRRF) { FLancIRRF = prLancIRRF; }
  void SetEdiTando(bool prEditando) { FEdiTando = prEditando; }
  void SetPER_INSSRET(Currency prTaxa) { FPER_INSSRET = prTaxa; }
  Currency GetPER_INSSRET() const { return FPER_INSSRET; }
  void SetPerISS(double prPercentual) { FPerISS = prPercentual; }
  void SetVLRPISRateio(Currency prValor) { FVLRPISRateio = prValor; }
  void SetVLRCOFINSRateio(Currency prValor) { FVLRCOFINSRateio = prValor; }
  void SetVLRCSOCIALRateio(Currency prValor) { FVLRCSOCIALRateio = prValor; }
  void SetVLRIRRateio(Currency prValor) { FVLRIRRateio = prValor; }
  void SetISSRETRateio(Currency prValor) { FISSRETRateio = prValor; }
  // Held for the host; AlterouRetencao never compares INSS.
  void SetINSSRETRateio(Currency prValor) { FINSSRETRateio = prValor; }
  // The objects handed to the import review screen.
  const std::vector<TObjetoTela>& GetObjetosImportacao() const { return FObjetosImportacao; }

  // The company withholding parameters of the company edit for the month of the issue date (kept
  // by the manager until the next load).
  void CarregaConfiguracaoRetencao();
  void SetConfRetencao(std::unique_ptr<TObjConfIntRetencao> prConf) { FConfRetencao = std::move(prConf); }
  const TObjConfIntRetencao* GetConfRetencao() const { return FConfRetencao.get(); }

  // The screen's owner rule: the other-document entry screen.
  bool IsTelaDemaisDocumentos() const;

  // What the natures-of-income filter of the code-search edit reads of the withholding: the
  // participant's data (a row with BDCGCTER and BDCODPAIS; handed, forgotten when freed first) and
  // the direction of the movement (0 incoming).
  void SetDAOTerceiroNatRend(TDAOFactory* prDAO);
  TDAOFactory* GetDAOTerceiroNatRend() const { return FDAOTerceiroNatRend; }
  void SetTipoMovimentoNatRend(TTipoLancamentoYK prTipo) { FTipoMovimentoNatRend = prTipo; }
  TTipoLancamentoYK GetTipoMovimentoNatRend() const { return FTipoMovimentoNatRend; }

  TCustomEdit* FNatRendPIS_MGR = nullptr;
  TCustomEdit* FNatRendCofins_MGR = nullptr;
  TCustomEdit* FNatRendContSocial_MGR = nullptr;
  TCustomEdit* FNatRendIRRFMGR = nullptr;

protected:
  std::unique_ptr<TObjConfIntRetencao> FConfRetencao;
  // The row being written is a stored one (editing state 0): no defaults are proposed.
  bool EditandoArmazenado() { return GetState() == sdEditDAO; }
  // The import review of a kind: the objects of ShowGridImportacao on the screen prTela, or the
  // message "Não há dados a serem importados!" when the manager holds no row.
  void AbreGridImportacao(TComponent* prSender, TDAOFactory* prDataSet, const std::string& prTela);
  // A code of the row into its edit: the stored one, else the parameter's (a new row), else nothing.
  void CodigoPadrao(TCustomEdit* prEdit, const char* prColuna, int prParametro);
  // The natures of income of PIS, COFINS and CSLL of a Brazilian legal entity: each stored code above
  // 0, else outside the editing of a stored row the parameters' code when not 0.
  void CarregaNaturezasPisCofinsCsll();
  // The withholding-nature indicator into its edit: the stored one above 0 (then searched), else
  // outside the editing of a stored row the parameters' (cleared when 0, then searched), else
  // nothing. And the stored revenue type into a combo (-1 when Null).
  void CarregaIndicadorNatRet(TCustomEdit* prEdit);
  void CarregaTipoNatRec(TComboBox* prCombo);
  TCustomEdit* NatRendPIS() const { return FNatRendPIS_MGR; }
  TCustomEdit* NatRendCofins() const { return FNatRendCofins_MGR; }
  TCustomEdit* NatRendContSocial() const { return FNatRendContSocial_MGR; }
  TCustomEdit* NatRendIRRF() const { return FNatRendIRRFMGR; }

  // Income tax of other-document entries (payroll income-tax tables).
  void CalcularIRDemaisDocumentos(Currency prValor);
  // The accounting value of the screen (0 when its edit is absent or empty).
  Currency ValorContabil() const;

  TCustomEdit* FCODEMPMGR = nullptr;
  TCustomEdit* FCHAVEMGR = nullptr;
  TCustomEdit* FVALORCONTABILMGR = nullptr;
  TCustomEdit* FTIPOCODMGR = nullptr;
  TCustomEdit* FEditDataEmissao = nullptr;
  TCustomEdit* FDTANOMGR = nullptr;
  TCustomEdit* FDTMESMGR = nullptr;
  TCustomEdit* FVLRPISMGR = nullptr;
  TCustomEdit* FVLRCOFINSMGR = nullptr;
  TCustomEdit* FVLRCSOCIALMGR = nullptr;
  TCustomEdit* FVLRIRMGR = nullptr;
  TCustomEdit* FINSSRETMGR = nullptr;
  TCustomEdit* FISSRETMGR = nullptr;
  TCustomEdit* FVlrBaseIRPF_MGR = nullptr;

  int FCODTER = 0;
  bool FZeraRetencao = false;
  bool FLancIRRF = false;
  bool FEdiTando = false;
  Currency FPER_INSSRET;
  double FPerISS = 0;
  Currency FVLRPISRateio, FVLRCOFINSRateio, FVLRCSOCIALRateio, FVLRIRRateio, FISSRETRateio, FINSSRETRateio;
  std::vector<TObjetoTela> FObjetosImportacao;
  TDAOFactory* FDAOTerceiroNatRend = nullptr;  // handed
  TTipoLancamentoYK FTipoMovimentoNatRend = static_cast<TTipoLancamentoYK>(0);

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
};

// Writer of the withholding row of an entry, value by value, for importers: what was set is written,
// what was left at its unset marker (codes and keys -1, values 0) is not. The record starts at its
// unset markers, so that a writer that skips InicializaVariaveis never writes revenue codes 0 over
// the stored ones.
class TImportacaoRetencaoPadrao : public TObject {
public:
  explicit TImportacaoRetencaoPadrao(TComponent* prOwner = nullptr);
  ~TImportacaoRetencaoPadrao() override;

  // Company, key and the five revenue codes -1; the five values 0.
  void InicializaVariaveis();

  void SetCODEMPLay(int prValor) { FCODEMP = prValor; }
  void SetCHAVELay(int prValor) { FCHAVE = prValor; }
  void SetVLRPISLay(Currency prValor) { FVLRPIS = prValor; }
  void SetVLRCOFINSLay(Currency prValor) { FVLRCOFINS = prValor; }
  void SetVLRIRLay(Currency prValor) { FVLRIR = prValor; }
  void SetVLRCSOCIALLay(Currency prValor) { FVLRCSOCIAL = prValor; }
  void SetISSRETLay(Currency prValor) { FISSRET = prValor; }
  void SetCODRECPISLay(int prValor) { FCODRECPIS = prValor; }
  void SetCODRECCOFINSLay(int prValor) { FCODRECCOFINS = prValor; }
  void SetCODRECCSOCIALLay(int prValor) { FCODRECCSOCIAL = prValor; }
  void SetCODRECIRLay(int prValor) { FCODRECIR = prValor; }
  void SetCODRECISSLay(int prValor) { FCODRECISS = prValor; }
  // The withholding object written (lent: never freed here).
  void SetRetencaoDAO(TRetencaoPadraoDAO* prDAO) { FRetencaoDAO = prDAO; }

  // Edits the entry's row (appends it when absent), writes what was set and posts. Without a
  // withholding object it raises Exception.
  void SetRegistro();

protected:
  // Further columns of a subclass, written before the post.
  virtual void SetCamposRetencaoDAO() {}

  int FCODEMP = -1, FCHAVE = -1;
  Currency FVLRPIS, FVLRCOFINS, FVLRIR, FVLRCSOCIAL, FISSRET;
  int FCODRECPIS = -1, FCODRECCOFINS = -1, FCODRECCSOCIAL = -1, FCODRECIR = -1, FCODRECISS = -1;
  TRetencaoPadraoDAO* FRetencaoDAO = nullptr;
};

}  // namespace escrita
