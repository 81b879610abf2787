#pragma once
// INSS deductions of an entry (one row per entry, keyed by company and entry key): the INSS withheld,
// its base and reduction, the materials and subcontracted work that leave the base, the additional
// withholdings of special retirement (15, 20 and 25 years), the withholdings not made because of a
// process, the construction registration (CNO), the CPRB and construction indicators and the
// EFD-Reinf service type. The entry's header manager creates the manager of its kind as a child,
// hands it the screen's controls and receives from it the INSS withheld (SetRetINSS).

#include <string>

#include "core/uYKTypes.h"
#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/rtl/Currency.h"

namespace escrita {

class TComboBox;
class TCustomEdit;
class TLancamentoPadraoMGR;
class TOKA_BASE_TTAB6_TIPOSERMGR;

// Columns both data-access classes of the deduction tables declare.
#define ESCRITA_DEDUCAO_VALORES \
  KVT_COLUNA_FLOAT(VLRMATERIAIS) \
  KVT_COLUNA_FLOAT(VLRSUBEMPREITEIRAS) \
  KVT_COLUNA_FLOAT(VLRRETDESTSUB) \
  KVT_COLUNA_FLOAT(VLRREC15) \
  KVT_COLUNA_FLOAT(VLRREC20) \
  KVT_COLUNA_FLOAT(VLRREC25)
#define ESCRITA_DEDUCAO_CODIGOS \
  KVT_COLUNA_VARIANT(CODPROCESSOPRINC) \
  KVT_COLUNA_VARIANT(CODPROCESSOADIC) \
  KVT_COLUNA_VARIANT(CODITEMPROCPRINC) \
  KVT_COLUNA_VARIANT(CODITEMPROCADIC) \
  KVT_COLUNA_VARIANT(CNO) \
  KVT_COLUNA_VARIANT(CODRECINSS) \
  KVT_COLUNA_VARIANT(INCIDCPRB) \
  KVT_COLUNA_VARIANT(INDICADOROBRA) \
  KVT_COLUNA_VARIANT(ORDEMTAB6_TPSER) \
  KVT_COLUNA_VARIANT(ORDENATVPREV)
// Withholdings not made because of a process: read through currency (four decimals).
#define ESCRITA_DEDUCAO_NAO_RETIDOS \
  double GetVLRNRETPRINC() { return FieldByName("BDVLRNRETPRINC").AsCurrency().ToDouble(); } \
  KVT_SET_FLOAT(SetVLRNRETPRINC, "BDVLRNRETPRINC") \
  double GetVLRNRETADIC() { return FieldByName("BDVLRNRETADIC").AsCurrency().ToDouble(); } \
  KVT_SET_FLOAT(SetVLRNRETADIC, "BDVLRNRETADIC")

// Columns. "Float" amounts are read and written as floating point, currency amounts as four-decimal
// currency; codes are variants (Null when not given).
class TOKA_EMP_TMOVDEDPADRAO : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVDEDPADRAO, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_FLOAT(RETINSS)
  KVT_COLUNA_NOMES(CURRENCY, GetVlrBaseINSS, SetVlrBaseINSS, "BDVLRBASEINSS")
  KVT_COLUNA_NOMES(CURRENCY, GetVlrRedINSS, SetVlrRedINSS, "BDVLRREDINSS")  // a percentage
  ESCRITA_DEDUCAO_VALORES
  KVT_COLUNA_NOMES(CURRENCY, GetVLRALIQ15, setVLRALIQ15, "BDALIQ15")
  KVT_COLUNA_NOMES(CURRENCY, GetVLRALIQ20, setVLRALIQ20, "BDALIQ20")
  KVT_COLUNA_NOMES(CURRENCY, GetVLRALIQ25, setVLRALIQ25, "BDALIQ25")
  KVT_COLUNA_CURRENCY(VLRAPOS15)
  KVT_COLUNA_CURRENCY(VLRAPOS20)
  KVT_COLUNA_CURRENCY(VLRAPOS25)
  ESCRITA_DEDUCAO_NAO_RETIDOS
  ESCRITA_DEDUCAO_CODIGOS
};

class TOKA_EMP_TMOVDEDPADRAOMGR : public TOKA_EMP_TMOVDEDPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVDEDPADRAOMGR, TOKA_EMP_TMOVDEDPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDEDPADRAO)
  ~TOKA_EMP_TMOVDEDPADRAOMGR() override;

  // ---- virtual operations, after the complementary-data base's -----------------------------------
  // Row -> screen. Nothing for an empty row set. A special-retirement rate of 0 shows the default
  // (4 for 15 years, 3 for 20, 2 for 25). A revenue code not stored is proposed from the company's
  // withholding parameters for the issue month, unless the parent entry is in edit state.
  void CarregarDados() override;
  // Screen -> row (does not post): the entry's row is edited, or appended on its first save. The
  // construction registration is Null when blank; the construction indicator Null for no selection
  // or item 3, the CPRB indicator Null for no selection or item 2. Hands the INSS withheld to the
  // parent entry manager.
  void SetDados() override;
  // Opens "TfrDeducoesServico" when the parent entry exists and is not browsing.
  void Show(TComponent* prSender) override;
  // The default EFD-Reinf service type of the kind (0: none).
  virtual int getTpSerPadrao();
  // SetCalculaValorDoINSS.
  virtual void Calcular();

  // INSS withheld = round2((accounting value - materials - subcontracted work) x rate / 100), unless
  // the parent entry is in edit state or the INSS edit already holds a value other than 0; proposes
  // the kind's service type and hands the INSS to the parent entry manager.
  void SetCalculaValorDoINSS();
  // CarregarDados, then SetCalculaValorDoINSS.
  void Carregar();
  // True, after an information message, when the materials, subcontracted work or INSS-withheld
  // edit holds more than the accounting value.
  bool GetValorMaiorContabil(TTipoDeducoes prTipo);
  // Shows the deduction rows of the entry manager's current record in the import review (the
  // session's staged rows in a bulk import); "Não há dados a serem importados!" when there is no
  // deduction manager or no record.
  static void ClickDeducao(TComponent* prSender, TDAOFactory* prMaster);

  bool Inicializa() override;

  // The shared service-type registry of the consultation list (made and preloaded when missing).
  void SetDAOOKA_BASE_TTAB6_TIPOSERExistentes();
  // The preloaded service types, nullptr when none was set.
  TOKA_BASE_TTAB6_TIPOSERMGR* GetDAOOKA_BASE_TTAB6_TIPOSERExistentes() const;

  // ---- screen controls (handed by the host screen, never freed here) ----------------------------
  void SetCODEMPMGR(TCustomEdit* e) { FCODEMPMGR = e; }
  TCustomEdit* GetCODEMPMGR() const { return FCODEMPMGR; }
  void SetCHAVEMGR(TCustomEdit* e) { FCHAVEMGR = e; }
  TCustomEdit* GetCHAVEMGR() const { return FCHAVEMGR; }
  void SetVLRCONTABILMGR(TCustomEdit* e) { FVLRCONTABILMGR = e; }
  TCustomEdit* GetVLRCONTABILMGR() const { return FVLRCONTABILMGR; }
  void SetDATAEMISSAOMGR(TCustomEdit* e) { FDATAEMISSAOMGR = e; }
  TCustomEdit* GetDATAEMISSAOMGR() const { return FDATAEMISSAOMGR; }
  void SetVLRRETINSSMGR(TCustomEdit* e) { FVLRRETINSSMGR = e; }
  TCustomEdit* GetVLRRETINSSMGR() const { return FVLRRETINSSMGR; }
  void SetVLRMATERIAISMGR(TCustomEdit* e) { FVLRMATERIAISMGR = e; }
  TCustomEdit* GetVLRMATERIAISMGR() const { return FVLRMATERIAISMGR; }
  void SetVLRSUBEMPREIMGR(TCustomEdit* e) { FVLRSUBEMPREIMGR = e; }
  TCustomEdit* GetVLRSUBEMPREIMGR() const { return FVLRSUBEMPREIMGR; }
  void setVlrBaseINSSMGR(TCustomEdit* e) { FVlrBaseINSSMGR = e; }
  TCustomEdit* getVlrBaseINSSMGR() const { return FVlrBaseINSSMGR; }
  void setVlrRedINSSMGR(TCustomEdit* e) { FVlrRedINSSMGR = e; }
  TCustomEdit* getVlrRedINSSMGR() const { return FVlrRedINSSMGR; }
  void SetVLRRETDESTSUBMGR(TCustomEdit* e) { FVLRRETDESTSUBMGR = e; }
  TCustomEdit* GetVLRRETDESTSUBMGR() const { return FVLRRETDESTSUBMGR; }
  void SetVLRREC15MGR(TCustomEdit* e) { FVLRREC15MGR = e; }
  TCustomEdit* GetVLRREC15MGR() const { return FVLRREC15MGR; }
  void SetVLRREC20MGR(TCustomEdit* e) { FVLRREC20MGR = e; }
  TCustomEdit* GetVLRREC20MGR() const { return FVLRREC20MGR; }
  void SetVLRREC25MGR(TCustomEdit* e) { FVLRREC25MGR = e; }
  TCustomEdit* GetVLRREC25MGR() const { return FVLRREC25MGR; }
  void setVLRALIQ15MGR(TCustomEdit* e) { FVLRALIQ15MGR = e; }
  TCustomEdit* getVLRALIQ15MGR() const { return FVLRALIQ15MGR; }
  void setVLRALIQ20MGR(TCustomEdit* e) { FVLRALIQ20MGR = e; }
  TCustomEdit* getVLRALIQ20MGR() const { return FVLRALIQ20MGR; }
  void setVLRALIQ25MGR(TCustomEdit* e) { FVLRALIQ25MGR = e; }
  TCustomEdit* getVLRALIQ25MGR() const { return FVLRALIQ25MGR; }
  void setVLRAPOS15MGR(TCustomEdit* e) { FVLRAPOS15MGR = e; }
  TCustomEdit* getVLRAPOS15MGR() const { return FVLRAPOS15MGR; }
  void setVLRAPOS20MGR(TCustomEdit* e) { FVLRAPOS20MGR = e; }
  TCustomEdit* getVLRAPOS20MGR() const { return FVLRAPOS20MGR; }
  void setVLRAPOS25MGR(TCustomEdit* e) { FVLRAPOS25MGR = e; }
  TCustomEdit* getVLRAPOS25MGR() const { return FVLRAPOS25MGR; }
  void SetVLRNRETPRINCMGR(TCustomEdit* e) { FVLRNRETPRINCMGR = e; }
  TCustomEdit* GetVLRNRETPRINCMGR() const { return FVLRNRETPRINCMGR; }
  void SetVLRNRETADICMGR(TCustomEdit* e) { FVLRNRETADICMGR = e; }
  TCustomEdit* GetVLRNRETADICMGR() const { return FVLRNRETADICMGR; }
  void SetCODPROCESSOPRINCMGR(TCustomEdit* e) { FCODPROCESSOPRINCMGR = e; }
  TCustomEdit* GetCODPROCESSOPRINCMGR() const { return FCODPROCESSOPRINCMGR; }
  void SetCODPROCESSOADICMGR(TCustomEdit* e) { FCODPROCESSOADICMGR = e; }
  TCustomEdit* GetCODPROCESSOADICMGR() const { return FCODPROCESSOADICMGR; }
  void SetCODITEMPROCPRINCMGR(TCustomEdit* e) { FCODITEMPROCPRINCMGR = e; }
  TCustomEdit* GetCODITEMPROCPRINCMGR() const { return FCODITEMPROCPRINCMGR; }
  void SetCODITEMPROCADICMGR(TCustomEdit* e) { FCODITEMPROCADICMGR = e; }
  TCustomEdit* GetCODITEMPROCADICMGR() const { return FCODITEMPROCADICMGR; }
  void setCNOMGR(TCustomEdit* e) { FCNOMGR = e; }
  TCustomEdit* getCNOMGR() const { return FCNOMGR; }
  void SetCODRECINSSMGR(TCustomEdit* e) { FCODRECINSSMGR = e; }
  TCustomEdit* GetCODRECINSSMGR() const { return FCODRECINSSMGR; }
  void setINCIDCPRBMGR(TComboBox* c) { FINCIDCPRBMGR = c; }
  TComboBox* getINCIDCPRBMGR() const { return FINCIDCPRBMGR; }
  void setINDICADOROBRAMGR(TComboBox* c) { FINDICADOROBRAMGR = c; }
  TComboBox* getINDICADOROBRAMGR() const { return FINDICADOROBRAMGR; }
  void setORDEMTAB6_TPSERMGR(TCustomEdit* e) { FORDEMTAB6_TPSERMGR = e; }
  TCustomEdit* getORDEMTAB6_TPSERMGR() const { return FORDEMTAB6_TPSERMGR; }
  void setORDENATVPREVMGR(TCustomEdit* e) { FORDENATVPREVMGR = e; }
  TCustomEdit* getORDENATVPREVMGR() const { return FORDENATVPREVMGR; }

  // ---- state ------------------------------------------------------------------------------------
  void SetAliqInss(Currency prAliquota) { FAliqInss = prAliquota; }  // percent
  Currency GetAliqInss() const { return FAliqInss; }
  void SetModelo(const std::string& prModelo) { FModelo = prModelo; }
  const std::string& GetModelo() const { return FModelo; }
  // Held for the host screen.
  void SetValorMinimoINSS(long double prValor) { FValorMinimoINSS = prValor; }
  long double GetValorMinimoINSS() const { return FValorMinimoINSS; }
  void SetIntegracaoFolhaDePagamento(bool prValor) { FIntegracaoFolhaDePagamento = prValor; }
  bool GetIntegracaoFolhaDePagamento() const { return FIntegracaoFolhaDePagamento; }
  void setObrigReinf(bool prValor) { FObrigReinf = prValor; }
  bool getObrigReinf() const { return FObrigReinf; }
  void setPessoaJuridica(bool prValor) { FPessoaJuridica = prValor; }
  bool getPessoaJuridica() const { return FPessoaJuridica; }
  void setTipoLancamento(char prValor) { FTipoLancamento = prValor; }
  char getTipoLancamento() const { return FTipoLancamento; }
  // Whether the payroll product's notes still allow the INSS of the entry to change.
  void SetPodeAlterarHDWF_EMP_TNFCONT(bool prPode) { FPodeAlterarHDWF_EMP_TNFCONT = prPode; }
  bool GetPodeAlterarHDWF_EMP_TNFCONT() const { return FPodeAlterarHDWF_EMP_TNFCONT; }
  void SetPodeAlterarHDWF_EMP_TNOTASFISCAIS(bool prPode) { FPodeAlterarHDWF_EMP_TNOTASFISCAIS = prPode; }
  bool GetPodeAlterarHDWF_EMP_TNOTASFISCAIS() const { return FPodeAlterarHDWF_EMP_TNOTASFISCAIS; }

protected:
  // The parent entry manager, nullptr when the parent is none or of another class.
  TLancamentoPadraoMGR* EntradaPai() const;

  TCustomEdit* FCODEMPMGR = nullptr;
  TCustomEdit* FCHAVEMGR = nullptr;
  TCustomEdit* FVLRCONTABILMGR = nullptr;
  TCustomEdit* FDATAEMISSAOMGR = nullptr;
  TCustomEdit* FVLRRETINSSMGR = nullptr;
  TCustomEdit* FVLRMATERIAISMGR = nullptr;
  TCustomEdit* FVLRSUBEMPREIMGR = nullptr;
  TCustomEdit* FVlrBaseINSSMGR = nullptr;
  TCustomEdit* FVlrRedINSSMGR = nullptr;
  TCustomEdit* FVLRRETDESTSUBMGR = nullptr;
  TCustomEdit* FVLRREC15MGR = nullptr;
  TCustomEdit* FVLRREC20MGR = nullptr;
  TCustomEdit* FVLRREC25MGR = nullptr;
  TCustomEdit* FVLRALIQ15MGR = nullptr;
  TCustomEdit* FVLRALIQ20MGR = nullptr;
  TCustomEdit* FVLRALIQ25MGR = nullptr;
  TCustomEdit* FVLRAPOS15MGR = nullptr;
  TCustomEdit* FVLRAPOS20MGR = nullptr;
  TCustomEdit* FVLRAPOS25MGR = nullptr;
  TCustomEdit* FVLRNRETPRINCMGR = nullptr;
  TCustomEdit* FVLRNRETADICMGR = nullptr;
  TCustomEdit* FCODPROCESSOPRINCMGR = nullptr;
  TCustomEdit* FCODPROCESSOADICMGR = nullptr;
  TCustomEdit* FCODITEMPROCPRINCMGR = nullptr;
  TCustomEdit* FCODITEMPROCADICMGR = nullptr;
  TCustomEdit* FCNOMGR = nullptr;
  TCustomEdit* FCODRECINSSMGR = nullptr;
  TComboBox* FINCIDCPRBMGR = nullptr;
  TComboBox* FINDICADOROBRAMGR = nullptr;
  TCustomEdit* FORDEMTAB6_TPSERMGR = nullptr;
  TCustomEdit* FORDENATVPREVMGR = nullptr;

  Currency FAliqInss;
  std::string FModelo;
  long double FValorMinimoINSS = 0;
  bool FIntegracaoFolhaDePagamento = false;
  bool FObrigReinf = false;
  bool FPessoaJuridica = false;
  char FTipoLancamento = ' ';
  bool FPodeAlterarHDWF_EMP_TNFCONT = true;
  bool FPodeAlterarHDWF_EMP_TNOTASFISCAIS = true;
  TOKA_BASE_TTAB6_TIPOSERMGR* FDAOOKA_BASE_TTAB6_TIPOSERExistentes = nullptr;  // the list's, not owned

private:
  void LimpaControles();
};

// OKA_EMP_TMOVENTDED, dataset "tbOKA_EMP_TMOVENTDED"; tpIntegracao with prIntegracao. Service type 24
// for model "67".
class TOKA_EMP_TMOVENTDEDMGR : public TOKA_EMP_TMOVDEDPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTDEDMGR, TOKA_EMP_TMOVDEDPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDEDPADRAOMGR)
  static TOKA_EMP_TMOVENTDEDMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
  // The empty structure (tpFirst0).
  static TOKA_EMP_TMOVENTDEDMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  int getTpSerPadrao() override;
};

// OKA_EMP_TMOVSAIDED ("TMP_OKA_EMP_TMOVSAIDED_TEMP" in a bulk import, packets of 2000), dataset
// "tbOKA_EMP_TMOVSAIDED" in both cases. Service type 24 for model "67".
class TOKA_EMP_TMOVSAIDEDMGR : public TOKA_EMP_TMOVDEDPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAIDEDMGR, TOKA_EMP_TMOVDEDPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDEDPADRAOMGR)
  static TOKA_EMP_TMOVSAIDEDMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                          bool prHugeFileForTpIntegracao = false);
  static TOKA_EMP_TMOVSAIDEDMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  int getTpSerPadrao() override;
  // Removes the session's staged rows of exits without inconsistencies of the session.
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // The staged rows reach OKA_EMP_TMOVSAIDED with their exits (SP_COMMIT_IMP_SAIDA).
  bool GravaTemporarioNaBase() override;
};

// OKA_EMP_TMOVSERDED, dataset "tbOKA_EMP_TMOVSERDED"; in import mode it opens the empty structure of
// the table plus the exported service-type code BDCODTIPOSEREXP.
class TOKA_EMP_TMOVSERDEDMGR : public TOKA_EMP_TMOVDEDPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSERDEDMGR, TOKA_EMP_TMOVDEDPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVDEDPADRAOMGR)
  static TOKA_EMP_TMOVSERDEDMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

// A second data-access class of OKA_EMP_TMOVSERDED, without the reduction, rates and additional
// withholdings; its INSS base reads as a float rounded to four decimals.
class TOKA_EMP_TMOVSERDED : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TOKA_EMP_TMOVSERDED, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_FLOAT(RETINSS)
  double GetVlrBaseINSS() { return FieldByName("BDVLRBASEINSS").AsCurrency().ToDouble(); }
  KVT_SET_FLOAT(SetVlrBaseINSS, "BDVLRBASEINSS")
  ESCRITA_DEDUCAO_VALORES
  ESCRITA_DEDUCAO_NAO_RETIDOS
  ESCRITA_DEDUCAO_CODIGOS
};

}  // namespace escrita
