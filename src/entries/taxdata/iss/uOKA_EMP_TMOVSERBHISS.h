/*
 * Gives the Belo Horizonte ISS row typed access to its columns, and gives its manager the links to
 * screen controls and code tables. TTabelaCodigoISSBH holds the query and the description lookup,
 * and the concrete tables only supply column names through virtual methods. The row class wraps
 * the columns, and its manager moves values between them and the attached controls. Controls and
 * code tables are held as plain pointers, so whoever attaches one must keep it alive while the
 * manager uses it.
 */
#pragma once
// Municipal ISS data of service entries in the Belo Horizonte layout (OKA_EMP_TMOVSERBHISS, one
// row per entry) and the seven code tables of its declaration, whose descriptions the import
// review grid shows ("export code - description").

#include <string>

#include "entries/taxdata/iss/uDadosMovSerISSPadrao.h"

namespace escrita {

// Only pointers to these controls appear here, so their headers are needed just in the
// implementation. The declarations sit inside escrita and name that namespace's types.
class TComboBox;
class TComboBox_Loockup_Padrao_KVT;
class TEditData;

// A code table of the declaration: key column, export code column and description.
class TTabelaCodigoISSBH : public TDAOFactory {
  KVT_CLASS(TTabelaCodigoISSBH, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  // Opens every row with every column.
  void SelectConsulta();
  // "" for code 0 or a code the table lacks, else export code + " - " + description.
  std::string GetDescricaoCodigo(int prCodigo);

protected:
  // The full column name with its "BD" prefix. It is used both in the select list and as the
  // search key of GetDescricaoCodigo, so it must name the column that identifies a row.
  virtual std::string CampoChave() const = 0;
  // The column shown in front of the description. A table that overrides this must also select
  // that column in ColunasConsulta.
  virtual std::string CampoExportacao() const { return "BDCODEXP"; }
  // The list must contain the key, the export code column and BDDESCRICAO, because
  // GetDescricaoCodigo reads them from the opened rows. With the key BDCODTPNE it becomes
  // "BDCODTPNE, BDCODEXP, BDDESCRICAO".
  virtual std::string ColunasConsulta() const { return CampoChave() + ", BDCODEXP, BDDESCRICAO"; }
};

// Generates the row class and the manager class of one code table. Chave is given without "BD",
// which CampoChave adds; Descricao is the name the public lookup method gets. CreateMgr is only
// declared here, so each table also needs its line in the implementation's list of CreateMgr
// definitions.
#define ESCRITA_TABELA_ISSBH(Tabela, Chave, Descricao)                                                     \
  class TOKA_BASE_##Tabela : public TTabelaCodigoISSBH {                                                   \
    KVT_CLASS(TOKA_BASE_##Tabela, TTabelaCodigoISSBH)                                                      \
                                                                                                           \
  public:                                                                                                  \
    KVT_CONSTRUTOR_TABELA(TTabelaCodigoISSBH)                                                              \
    KVT_COLUNA_INTEGER(Chave)                                                                              \
    KVT_COLUNA_STRING(CODEXP)                                                                              \
    KVT_COLUNA_STRING(DESCRICAO)                                                                           \
                                                                                                           \
  protected:                                                                                               \
    std::string CampoChave() const override { return "BD" #Chave; }                                        \
  };                                                                                                       \
  class TOKA_BASE_##Tabela##MGR : public TOKA_BASE_##Tabela {                                              \
    KVT_CLASS(TOKA_BASE_##Tabela##MGR, TOKA_BASE_##Tabela)                                                 \
                                                                                                           \
  public:                                                                                                  \
    KVT_CONSTRUTOR_TABELA(TOKA_BASE_##Tabela)                                                              \
    static TOKA_BASE_##Tabela##MGR* CreateMgr(TComponent* prOwner, bool prCad);                            \
    std::string Descricao(int prCodigo) { return GetDescricaoCodigo(prCodigo); }                           \
  };

// This line yields TOKA_BASE_TTABTPNE and TOKA_BASE_TTABTPNEMGR, with the key column "BDCODTPNE"
// and a method GetDescricaoTipoNegocio(code) that forwards to GetDescricaoCodigo.
ESCRITA_TABELA_ISSBH(TTABTPNE, CODTPNE, GetDescricaoTipoNegocio)
ESCRITA_TABELA_ISSBH(TTABMOTNRET, CODMOTNRET, GetDescricaoMotivoNaoRetencao)
ESCRITA_TABELA_ISSBH(TTABSITEX, CODSITEX, GetDescricaoSituacaoEspecial)
ESCRITA_TABELA_ISSBH(TTABMOTCAN, CODMOTCAN, GetDescricaoMotivoCancelamento)
ESCRITA_TABELA_ISSBH(TTABEXISSQN, CODEXISSQN, GetDescricaoExigibilidade)
ESCRITA_TABELA_ISSBH(TTABREGESPT, CODREGESPT, GetDescricaoRegimeEspecial)

#undef ESCRITA_TABELA_ISSBH

class TOKA_BASE_TTABMODSER : public TTabelaCodigoISSBH {
  // Written out instead of generated, because this table has a MODELO column in place of CODEXP
  // and one more column, TIPOMOD.
  KVT_CLASS(TOKA_BASE_TTABMODSER, TTabelaCodigoISSBH)

public:
  KVT_CONSTRUTOR_TABELA(TTabelaCodigoISSBH)
  KVT_COLUNA_INTEGER(CODMOD)
  KVT_COLUNA_STRING(MODELO)
  KVT_COLUNA_STRING(DESCRICAO)
  KVT_COLUNA_INTEGER(TIPOMOD)  // 1: documents the company issued; 2: documents it received

protected:
  std::string CampoChave() const override { return "BDCODMOD"; }
  // Makes the inherited lookup show the model: a row with model "01" and description "Nota" reads
  // "01 - Nota".
  std::string CampoExportacao() const override { return "BDMODELO"; }
  // Replaces the default list, which asks for BDCODEXP. BDTIPOMOD plays no part in the description
  // but is available to users of the opened dataset.
  std::string ColunasConsulta() const override { return "BDCODMOD, BDMODELO, BDDESCRICAO, BDTIPOMOD"; }
};

// Plays the part of the generated managers for the model table, and its CreateMgr is defined
// together with theirs.
class TOKA_BASE_TTABMODSERMGR : public TOKA_BASE_TTABMODSER {
  KVT_CLASS(TOKA_BASE_TTABMODSERMGR, TOKA_BASE_TTABMODSER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABMODSER)
  static TOKA_BASE_TTABMODSERMGR* CreateMgr(TComponent* prOwner, bool prCad);
  std::string GetDescricaoModelo(int prCodigo) { return GetDescricaoCodigo(prCodigo); }
};

// One entry's row. The code columns are also read as variants, so Null reaches a lookup combo as
// Null. The other getters return plain integers, texts or dates, so a caller that must tell Null
// from 0 has to ask the field itself, as CarregarDados does for BDTIPORECISSQN.
class TOKA_EMP_TMOVSERBHISS : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERBHISS, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  // Setters take a variant, so that a column may be emptied (Null).
  KVT_SET_VARIANT(SetCODMOD, "BDCODMOD") KVT_GET_VARIANT(GetCODMOD, "BDCODMOD")
  KVT_SET_VARIANT(SetCODTPNE, "BDCODTPNE") KVT_GET_VARIANT(GetCODTPNE, "BDCODTPNE")
  KVT_SET_VARIANT(SetCODEXISSQN, "BDCODEXISSQN") KVT_GET_VARIANT(GetCODEXISSQN, "BDCODEXISSQN")
  KVT_SET_VARIANT(SetCODREGESPT, "BDCODREGESPT") KVT_GET_VARIANT(GetCODREGESPT, "BDCODREGESPT")
  KVT_SET_VARIANT(SetCODMOTCAN, "BDCODMOTCAN") KVT_GET_VARIANT(GetCODMOTCAN, "BDCODMOTCAN")
  KVT_SET_VARIANT(SetCODSITEX, "BDCODSITEX") KVT_GET_VARIANT(GetCODSITEX, "BDCODSITEX")
  KVT_SET_VARIANT(SetCODMOTNRET, "BDCODMOTNRET") KVT_GET_VARIANT(GetCODMOTNRET, "BDCODMOTNRET")
  KVT_SET_VARIANT(SetTIPORECISSQN, "BDTIPORECISSQN") KVT_GET_INTEGER(GetTIPORECISSQN, "BDTIPORECISSQN")
  KVT_SET_VARIANT(SetCODTER, "BDCODTER") KVT_GET_INTEGER(GetCODTER, "BDCODTER")
  KVT_SET_VARIANT(SetCODCID, "BDCODCID") KVT_GET_INTEGER(GetCODCID, "BDCODCID")
  KVT_SET_VARIANT(SetNRSUBST, "BDNRSUBST") KVT_GET_INTEGER(GetNRSUBST, "BDNRSUBST")
  KVT_SET_VARIANT(SetOUTMOTCAN, "BDOUTMOTCAN") KVT_GET_STRING(GetOUTMOTCAN, "BDOUTMOTCAN")
  KVT_SET_VARIANT(SetDESCEVENTO, "BDDESCEVENTO") KVT_GET_STRING(GetDESCEVENTO, "BDDESCEVENTO")
  KVT_SET_VARIANT(SetDATAEVENTO, "BDDATAEVENTO") KVT_GET_DATA(GetDATAEVENTO, "BDDATAEVENTO")
};

// Joins the row to an entry screen and to the import review grid. The screen attaches its controls
// through the setters and then uses CarregarDados and SetDados; the grid needs no controls, only
// the code tables.
class TOKA_EMP_TMOVSERBHISSMGR : public TOKA_EMP_TMOVSERBHISS {
  KVT_CLASS(TOKA_EMP_TMOVSERBHISSMGR, TOKA_EMP_TMOVSERBHISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERBHISS)
  ~TOKA_EMP_TMOVSERBHISSMGR() override;
  // "tbOKA_EMP_TMOVSERBHISS"; in an import also the field container "fcMOVSERBHISS" and the seven
  // code tables, opened and owned by this manager.
  static TOKA_EMP_TMOVSERBHISSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  // Resets the control and table pointers to null, so attach them only after this has run.
  bool Inicializa() override;
  // Attached controls overwrite their columns, and columns without a control are not touched by
  // this class.
  void SetDados() override;
  // Without a current row it sets starting values instead, which depend on whether the entry is
  // new and on its kind.
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerBHISS"
  // Review grid: the display text of a stored value (collection type caption, code descriptions).
  using TOKA_EMP_TMOVSERBHISS::OnGridItensMostraDado;
  // prConteudo comes in as the stored text and goes out as the text to show. The using line above
  // keeps the base's overloads of this name visible, which this declaration would otherwise hide.
  void OnGridItensMostraDado(const std::string& prNomeCampo, bool prEmFoco, std::string& prConteudo) override;
  // Review grid: every column may be edited; the collection type gets a combo of its captions and
  // each code column a lookup combo over its code table ("cbCODTPNE" ...); other columns keep the
  // grid's editor. The editors are owned by Sender.
  void OnBeforeEditField(TWinControl* Sender, TObject* prDadosAlteracaoGrid, TWinControl*& prEdit,
                         TCollectionItem* prItem, bool& prPodeEditar) override;

  // The setters in this group only store the pointer. Passing nullptr detaches the control, and
  // its column is then skipped when loading and saving.
  void SetCODTPNE_MGR(TComboBox_Loockup_Padrao_KVT* p) { FCODTPNE_MGR = p; }
  void SetCODMOD_MGR(TComboBox_Loockup_Padrao_KVT* p) { FCODMOD_MGR = p; }
  void SetCODEXISSQN_MGR(TComboBox_Loockup_Padrao_KVT* p) { FCODEXISSQN_MGR = p; }
  void SetCODREGESPT_MGR(TComboBox_Loockup_Padrao_KVT* p) { FCODREGESPT_MGR = p; }
  void SetCODMOTCAN_MGR(TComboBox_Loockup_Padrao_KVT* p) { FCODMOTCAN_MGR = p; }
  void SetCODSITEX_MGR(TComboBox_Loockup_Padrao_KVT* p) { FCODSITEX_MGR = p; }
  void SetCODMOTNRET_MGR(TComboBox_Loockup_Padrao_KVT* p) { FCODMOTNRET_MGR = p; }
  // A plain combo without a key: its item position is the value stored, so its items must be in
  // the order of the stored values.
  void SetTIPORECISSQN_MGR(TComboBox* p) { FTIPORECISSQN_MGR = p; }
  void SetCODTER_MGR(TCustomEdit* p) { FCODTER_MGR = p; }
  void SetCODCID_MGR(TCustomEdit* p) { FCODCID_MGR = p; }
  void SetOUTMOTCAN_MGR(TCustomEdit* p) { FOUTMOTCAN_MGR = p; }
  void SetDESCEVENTO_MGR(TCustomEdit* p) { FDESCEVENTO_MGR = p; }
  void SetNRSUBST_MGR(TCustomEdit* p) { FNRSUBST_MGR = p; }
  void SetDATAEVENTO_MGR(TEditData* p) { FDATAEVENTO_MGR = p; }

  // The manager does not open a table that is handed in; run SelectConsulta on it first, so that
  // descriptions can be found. Replacing a table created by CreateMgr does not free it, since it
  // remains a component of this manager.
  void SetDAOTABTPNE(TOKA_BASE_TTABTPNEMGR* p) { FDAOTABTPNE = p; }
  void SetDAOTABMOTNRET(TOKA_BASE_TTABMOTNRETMGR* p) { FDAOTABMOTNRET = p; }
  void SetDAOTABSITEX(TOKA_BASE_TTABSITEXMGR* p) { FDAOTABSITEX = p; }
  void SetDAOTABMOTCAN(TOKA_BASE_TTABMOTCANMGR* p) { FDAOTABMOTCAN = p; }
  void SetDAOTABEXISSQN(TOKA_BASE_TTABEXISSQNMGR* p) { FDAOTABEXISSQN = p; }
  void SetDAOTABREGESPT(TOKA_BASE_TTABREGESPTMGR* p) { FDAOTABREGESPT = p; }
  void SetDAOTABMODSER(TOKA_BASE_TTABMODSERMGR* p) { FDAOTABMODSER = p; }
  // Null unless an import created the table or a setter supplied one, so test the result before
  // using it.
  TOKA_BASE_TTABTPNEMGR* GetDAOTABTPNE() const { return FDAOTABTPNE; }
  TOKA_BASE_TTABMODSERMGR* GetDAOTABMODSER() const { return FDAOTABMODSER; }

private:
  // The code table of a code column, nullptr for other columns.
  TTabelaCodigoISSBH* TabelaDoCampo(const std::string& prCampo) const;

  // Lookup combos whose key value is the code stored in the row. They belong to the screen, and
  // null means the screen has no such control.
  TComboBox_Loockup_Padrao_KVT* FCODTPNE_MGR = nullptr;
  TComboBox_Loockup_Padrao_KVT* FCODMOD_MGR = nullptr;
  TComboBox_Loockup_Padrao_KVT* FCODEXISSQN_MGR = nullptr;
  TComboBox_Loockup_Padrao_KVT* FCODREGESPT_MGR = nullptr;
  TComboBox_Loockup_Padrao_KVT* FCODMOTCAN_MGR = nullptr;
  TComboBox_Loockup_Padrao_KVT* FCODSITEX_MGR = nullptr;
  TComboBox_Loockup_Padrao_KVT* FCODMOTNRET_MGR = nullptr;
  TComboBox* FTIPORECISSQN_MGR = nullptr;
  // Number edits: 0 or blank is saved as Null. A positive CODTER or CODCID also starts its edit's
  // search when loaded.
  TCustomEdit* FCODTER_MGR = nullptr;
  TCustomEdit* FCODCID_MGR = nullptr;
  // Enabled state matters here: without a row, CarregarDados disables this edit along with the
  // cancellation reason combo.
  TCustomEdit* FOUTMOTCAN_MGR = nullptr;
  TCustomEdit* FDESCEVENTO_MGR = nullptr;
  TCustomEdit* FNRSUBST_MGR = nullptr;
  // An empty date is saved as Null.
  TEditData* FDATAEVENTO_MGR = nullptr;

  // Plain references in either mode. Tables made by CreateMgr are freed through component
  // ownership, and those from a setter by their creators, so the destructor must not delete them.
  TOKA_BASE_TTABTPNEMGR* FDAOTABTPNE = nullptr;
  TOKA_BASE_TTABMOTNRETMGR* FDAOTABMOTNRET = nullptr;
  TOKA_BASE_TTABSITEXMGR* FDAOTABSITEX = nullptr;
  TOKA_BASE_TTABMOTCANMGR* FDAOTABMOTCAN = nullptr;
  TOKA_BASE_TTABEXISSQNMGR* FDAOTABEXISSQN = nullptr;
  TOKA_BASE_TTABREGESPTMGR* FDAOTABREGESPT = nullptr;
  TOKA_BASE_TTABMODSERMGR* FDAOTABMODSER = nullptr;
};

}  // namespace escrita
