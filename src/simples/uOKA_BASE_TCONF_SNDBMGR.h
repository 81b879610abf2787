#pragma once
// Simples Nacional configurations shared by every company: one configuration per activity and
// reference month (OKA_BASE_TCONF_SN) with its general formulas, the boxes and the formula of each
// field of a box, the activity registry and the registry of revenue bases. The first two classes
// are the bases of every configuration-bound table (the annex band tables derive from them).

#include <string>

#include "entries/headers/DadosComplementaresPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TCustomEdit;
class TEdit_Date_Padrao_KVT;
class TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR;

// A row bound to a configuration (BDCODCONFSIMPNAC).
class TItensConfiguracaoSimplesNacional : public TDadosComplementaresPadraoMGR {
  KVT_CLASS(TItensConfiguracaoSimplesNacional, TDadosComplementaresPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDadosComplementaresPadraoMGR)

  // The configuration code, kept in the object as well: the setter keeps it and writes it into
  // the row being edited (when one is); the getter reads the current row and keeps what it read.
  void SetCODCONFSIMPNAC(int prValor);
  int GetCODCONFSIMPNAC();

  bool Inicializa() override;

protected:
  int FCODCONFSIMPNAC = 0;
};

class TItensConfiguracaoSimplesNacionalMGR : public TItensConfiguracaoSimplesNacional {
  KVT_CLASS(TItensConfiguracaoSimplesNacionalMGR, TItensConfiguracaoSimplesNacional)

public:
  KVT_CONSTRUTOR_TABELA(TItensConfiguracaoSimplesNacional)
  ~TItensConfiguracaoSimplesNacionalMGR() override;

  bool Inicializa() override;

  using TDadosComplementaresPadraoMGR::Show;
  // Opens the host screen named by SetNomeForm with this manager as its only object, owned by
  // AOwner or else by this manager's owner; with prCarregar, fills the screen afterwards
  // (CarregarDados). Without a screen name it warns and opens nothing.
  virtual void Show(TComponent* AOwner, bool prCarregar);

  // Edits a screen links to the manager (handed, not owned; the manager does not use them).
  void SetEditCODCONFSIMPNAC(TCustomEdit* prEdit) { FEditCODCONFSIMPNAC = prEdit; }
  TCustomEdit* GetEditCODCONFSIMPNAC() const { return FEditCODCONFSIMPNAC; }
  void SetEditCODATIVSIMPNAC(TCustomEdit* prEdit) { FEditCODATIVSIMPNAC = prEdit; }
  TCustomEdit* GetEditCODATIVSIMPNAC() const { return FEditCODATIVSIMPNAC; }
  void SetEditREFSIMPNAC(TEdit_Date_Padrao_KVT* prEdit) { FEditREFSIMPNAC = prEdit; }
  TEdit_Date_Padrao_KVT* GetEditREFSIMPNAC() const { return FEditREFSIMPNAC; }

private:
  TCustomEdit* FEditCODCONFSIMPNAC = nullptr;
  TCustomEdit* FEditCODATIVSIMPNAC = nullptr;
  TEdit_Date_Padrao_KVT* FEditREFSIMPNAC = nullptr;
};

// ---- General formulas of a configuration -----------------------------------------------------

class TOKA_BASE_TCONF_SN_FORM_GERAIS : public TItensConfiguracaoSimplesNacionalMGR {
  KVT_CLASS(TOKA_BASE_TCONF_SN_FORM_GERAIS, TItensConfiguracaoSimplesNacionalMGR)

public:
  KVT_CONSTRUTOR_TABELA(TItensConfiguracaoSimplesNacionalMGR)

  void SetCODFORGER(int prValor) { FieldByName("BDCODFORGER").SetAsInteger(prValor); }
  int GetCODFORGER() { return FieldByName("BDCODFORGER").AsInteger(); }
  KVT_COLUNA_STRING(RECEITABRUTATOTAL)
  KVT_COLUNA_STRING(VLRRECBRUTAEXTERNO)
  KVT_COLUNA_STRING(FOLHASALARIO)
  KVT_COLUNA_STRING(RECBRUTATOTALENQ)
  KVT_COLUNA_STRING(RECBRUTATOTALENQEXTERNO)
  KVT_COLUNA_STRING(BASECALCRECBRUTA)
};

class TOKA_BASE_TCONF_SN_FORM_GERAISMGR : public TOKA_BASE_TCONF_SN_FORM_GERAIS {
  KVT_CLASS(TOKA_BASE_TCONF_SN_FORM_GERAISMGR, TOKA_BASE_TCONF_SN_FORM_GERAIS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONF_SN_FORM_GERAIS)
  ~TOKA_BASE_TCONF_SN_FORM_GERAISMGR() override;

  static TOKA_BASE_TCONF_SN_FORM_GERAISMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // Row -> the six formula edits (nothing on an empty dataset).
  void CarregarDados() override;
  // The six formula edits -> the row (appended when there is none, BDCODFORGER 1), then written.
  // The configuration code is set by the caller.
  void SetDados() override;
  using TItensConfiguracaoSimplesNacionalMGR::Show;
  // Opens "TfrDadosSimplesFormulaGeral" and always fills it.
  void Show(TComponent* AOwner, bool prCarregar) override;

  void SetRECEITABRUTATOTAL_MGR(TCustomEdit* prEdit) { FRECEITABRUTATOTAL_MGR = prEdit; }
  void SetVLRRECBRUTAEXTERNO_MGR(TCustomEdit* prEdit) { FVLRRECBRUTAEXTERNO_MGR = prEdit; }
  void SetFOLHASALARIO_MGR(TCustomEdit* prEdit) { FFOLHASALARIO_MGR = prEdit; }
  void SetRECBRUTATOTALENQ_MGR(TCustomEdit* prEdit) { FRECBRUTATOTALENQ_MGR = prEdit; }
  void SetBASECALCRECBRUTA_MGR(TCustomEdit* prEdit) { FBASECALCRECBRUTA_MGR = prEdit; }
  void SetRECBRUTATOTALENQEXTERNO_MGR(TCustomEdit* prEdit) { FRECBRUTATOTALENQEXTERNO_MGR = prEdit; }
  TCustomEdit* GetRECEITABRUTATOTAL_MGR() const { return FRECEITABRUTATOTAL_MGR; }
  TCustomEdit* GetVLRRECBRUTAEXTERNO_MGR() const { return FVLRRECBRUTAEXTERNO_MGR; }
  TCustomEdit* GetFOLHASALARIO_MGR() const { return FFOLHASALARIO_MGR; }
  TCustomEdit* GetRECBRUTATOTALENQ_MGR() const { return FRECBRUTATOTALENQ_MGR; }
  TCustomEdit* GetBASECALCRECBRUTA_MGR() const { return FBASECALCRECBRUTA_MGR; }
  TCustomEdit* GetRECBRUTATOTALENQEXTERNO_MGR() const { return FRECBRUTATOTALENQEXTERNO_MGR; }

private:
  TCustomEdit* FRECEITABRUTATOTAL_MGR = nullptr;
  TCustomEdit* FVLRRECBRUTAEXTERNO_MGR = nullptr;
  TCustomEdit* FFOLHASALARIO_MGR = nullptr;
  TCustomEdit* FRECBRUTATOTALENQ_MGR = nullptr;
  TCustomEdit* FBASECALCRECBRUTA_MGR = nullptr;
  TCustomEdit* FRECBRUTATOTALENQEXTERNO_MGR = nullptr;
};

// ---- Configurations ----------------------------------------------------------------------------

class TOKA_BASE_TCONF_SN : public TItensConfiguracaoSimplesNacionalMGR {
  KVT_CLASS(TOKA_BASE_TCONF_SN, TItensConfiguracaoSimplesNacionalMGR)

public:
  KVT_CONSTRUTOR_TABELA(TItensConfiguracaoSimplesNacionalMGR)

  KVT_COLUNA_INTEGER(CODATIVSIMPNAC)
  KVT_COLUNA_INTEGER(REFSIMPNAC)
};

class TOKA_BASE_TCONF_SNMGR : public TOKA_BASE_TCONF_SN {
  KVT_CLASS(TOKA_BASE_TCONF_SNMGR, TOKA_BASE_TCONF_SN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONF_SN)
  ~TOKA_BASE_TCONF_SNMGR() override;

  // With prCad: on "dmYKCadastro", owning a read-only general-formula manager (DAOFormulasGerais);
  // without: on "dmYKConsulta" and no general-formula manager.
  static TOKA_BASE_TCONF_SNMGR* CreateMGR(TComponent* prOwner, bool prCad);

  bool Inicializa() override;

  // Every configuration with its activity's description (configurations of an activity missing
  // from the registry are not listed).
  void GetConsulta();
  // Whether another configuration exists for the activity and reference; prCODCONFSIMPNAC (when
  // above 0) is the configuration being edited and does not count.
  bool ExisteUnique(const Variant& prCODCONFSIMPNAC, int prCODATIVSIMPNAC, int prREFSIMPNAC);
  // Deletes the configuration's bands from the annex table of the activity it leaves (1 commerce,
  // 2 industry, 3 annex III, 4 annex IV; any other activity or a null code: nothing).
  void ExcluirFaixasAntigas(const Variant& prCODCONFSIMPNAC, int prCODATIVEXCLUIR);

  void SetDAOFaixaSimples(TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR* prDAO);
  TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR* GetDAOFaixaSimples() const { return FDAOFaixaSimples; }
  // Frees the attached band manager (when any) and clears the reference.
  void DestroyDAOFaixaSimples();
  void SetDAOFormulasGerais(TOKA_BASE_TCONF_SN_FORM_GERAISMGR* prDAO) { FDAOFormulasGerais = prDAO; }
  TOKA_BASE_TCONF_SN_FORM_GERAISMGR* GetDAOFormulasGerais() const { return FDAOFormulasGerais; }

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;

private:
  TOKA_BASE_TCONF_SN_FORM_GERAISMGR* FDAOFormulasGerais = nullptr;
  TOKA_BASE_TTAB_SN_COMERCIO_INDUSTRIA_SERVICO_III_IVMGR* FDAOFaixaSimples = nullptr;
};

// ---- Field formulas of the boxes -----------------------------------------------------------------

class TOKA_BASE_TCONF_SN_FORM : public TItensConfiguracaoSimplesNacionalMGR {
  KVT_CLASS(TOKA_BASE_TCONF_SN_FORM, TItensConfiguracaoSimplesNacionalMGR)

public:
  KVT_CONSTRUTOR_TABELA(TItensConfiguracaoSimplesNacionalMGR)

  KVT_COLUNA_INTEGER(CODQSIMPNAC)
  KVT_COLUNA_INTEGER(NUMCAMPOSIMPNAC)
  KVT_COLUNA_STRING(DECFORMSIMPNAC)
  KVT_COLUNA_STRING(FORMULASIMPNAC)
  KVT_COLUNA_STRING(CAMPOINATIVO)
};

class TOKA_BASE_TCONF_SN_FORMMGR : public TOKA_BASE_TCONF_SN_FORM {
  KVT_CLASS(TOKA_BASE_TCONF_SN_FORMMGR, TOKA_BASE_TCONF_SN_FORM)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONF_SN_FORM)

  static TOKA_BASE_TCONF_SN_FORMMGR* CreateMGR(TComponent* prOwner, bool prCad);

  // The field formulas, all or those of the program's condition (" where ..." over this table's
  // columns and integer values), ordered by configuration, box and field.
  void GetConsulta(const TTextoSQL& prWhere = TTextoSQL());
};

// ---- Boxes ---------------------------------------------------------------------------------------

class TOKA_BASE_TCONF_SN_Q : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCONF_SN_Q, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODQSIMPNAC)
  KVT_COLUNA_STRING(DESCQSIMPNAC)
  KVT_COLUNA_STRING(CLASSIFICACAOSIMPNAC)
};

class TOKA_BASE_TCONF_SN_QMGR : public TOKA_BASE_TCONF_SN_Q {
  KVT_CLASS(TOKA_BASE_TCONF_SN_QMGR, TOKA_BASE_TCONF_SN_Q)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCONF_SN_Q)

  static TOKA_BASE_TCONF_SN_QMGR* CreateMGR(TComponent* prOwner, bool prCad);
  void GetConsulta();
};

// ---- Activities ----------------------------------------------------------------------------------

class TOKA_BASE_TATIVIDADE_SN : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TATIVIDADE_SN, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODATIVSIMPNAC)
  KVT_COLUNA_STRING(DESCATIV)
};

class TOKA_BASE_TATIVIDADE_SNMGR : public TOKA_BASE_TATIVIDADE_SN {
  KVT_CLASS(TOKA_BASE_TATIVIDADE_SNMGR, TOKA_BASE_TATIVIDADE_SN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TATIVIDADE_SN)

  static TOKA_BASE_TATIVIDADE_SNMGR* CreateMGR(TComponent* prOwner, bool prCad);
  void GetConsulta();
};

// ---- Revenue bases -------------------------------------------------------------------------------

class TOKA_BASE_TCADBASESN : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCADBASESN, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODBASESN)
  KVT_COLUNA_STRING(DESC)
  KVT_COLUNA_STRING(FORMULAADI)
  KVT_COLUNA_STRING(FORMULASUB)
  KVT_COLUNA_STRING(IGNORACALCULO)
};

class TOKA_BASE_TCADBASESNMGR : public TOKA_BASE_TCADBASESN {
  KVT_CLASS(TOKA_BASE_TCADBASESNMGR, TOKA_BASE_TCADBASESN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TCADBASESN)

  static TOKA_BASE_TCADBASESNMGR* CreateMgr(TComponent* prOwner, bool prCad);

  // The bases of the activities of prAtv, less those of prBaseExc (both comma-separated lists of
  // codes, possibly empty), ordered by code. Each list is rebuilt from its integer items; an item
  // that is not an integer raises EConvertError.
  void GetConsulta(const std::string& prAtv, const std::string& prBaseExc);
  // "1,2,3" for activity 1 (the bases a commerce look-up leaves out), "" for any other.
  static std::string GetBasesExclusao(int prAtv);
};

}  // namespace escrita
