#pragma once
// OKA_EMP_TMOVSERISS: one row of municipal ISS data per service entry, shared by three layouts:
// the ISS data of imported notes (taxation code, tax substitution), the Betha bank data and the
// SimplISS special regime. Each manager writes only its own columns and the key, so saving one
// layout keeps what the others stored. With it, the Betha materials of service items.

#include <string>

#include "entries/taxdata/iss/uDadosMovSerISSPadrao.h"

namespace escrita {

class TCheckBox_Padrao_KVT;
class TComboBox_Loockup_Padrao_KVT;

// ---- ISS data of imported notes ------------------------------------------------------------------

class TOKA_EMP_TMOVSERISS : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERISS, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  // Each setter writes the column of the current row, each getter reads it and refreshes its copy.
  void SetCODTRIB(int prValor);
  int GetCODTRIB();
  void SetST(const std::string& prValor);
  std::string GetST();
  bool Inicializa() override;

protected:
  int FCODTRIB = 0;
  std::string FST;
};

class TOKA_EMP_TMOVSERISS_PADRAO_MGR : public TOKA_EMP_TMOVSERISS {
  KVT_CLASS(TOKA_EMP_TMOVSERISS_PADRAO_MGR, TOKA_EMP_TMOVSERISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERISS)
};

// The screen and the review grid of the ISS data of a note: the taxation code (a code of
// OKA_BASE_TISSTRIB) in a lookup combo, the tax substitution in a check box.
class TOKA_EMP_TMOVSERISSMGR : public TOKA_EMP_TMOVSERISS {
  KVT_CLASS(TOKA_EMP_TMOVSERISSMGR, TOKA_EMP_TMOVSERISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERISS)
  ~TOKA_EMP_TMOVSERISSMGR() override;
  // "tbOKA_EMP_TMOVSERISS" on the editing data module (prCad) or the read-only one; import post
  // mode with prIntegracao, whose fields container is "fcMOVSERCAMBORIUISS".
  static TOKA_EMP_TMOVSERISSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  bool Inicializa() override;
  // Company and entry key from the screen's edits, then BDST "TRUE" / "FALSE" by the check box and
  // BDCODTRIB the combo's chosen code.
  void SetDados() override;
  // Nothing on an empty dataset; otherwise the check box is checked exactly when BDST is "TRUE"
  // (case counts) and the combo shows BDCODTRIB.
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerGefisco"
  // Review grid: every column may be edited; BDCODTRIB gets a lookup combo over OKA_BASE_TISSTRIB
  // ("cbCODTRIB", letter and description), owned by Sender.
  void OnBeforeEditField(TWinControl* Sender, TObject* prDadosAlteracaoGrid, TWinControl*& prEdit,
                         TCollectionItem* prItem, bool& prPodeEditar) override;
  // Review grid: BDCODTRIB shown as its letter and text ("2" -> "S - Simples nacional"; 1, empty
  // and unknown codes -> "N - Normal").
  using TOKA_EMP_TMOVSERISS::OnGridItensMostraDado;
  void OnGridItensMostraDado(const std::string& prNomeCampo, bool prEmFoco, std::string& prConteudo) override;
  // The grid's caption of a taxation code.
  static std::string DescricaoCodTrib(const std::string& prConteudo);

  void SetCodTrib_MGR(TComboBox_Loockup_Padrao_KVT* prCombo) { FCodTrib_MGR = prCombo; }
  void SetSubsTrib_MGR(TCheckBox_Padrao_KVT* prCheck) { FSubsTrib_MGR = prCheck; }
  TComboBox_Loockup_Padrao_KVT* GetCodTrib_MGR() const { return FCodTrib_MGR; }
  TCheckBox_Padrao_KVT* GetSubsTrib_MGR() const { return FSubsTrib_MGR; }

private:
  TComboBox_Loockup_Padrao_KVT* FCodTrib_MGR = nullptr;  // the screen's, not owned
  TCheckBox_Padrao_KVT* FSubsTrib_MGR = nullptr;         // the screen's, not owned
};

// The complement writer of the ISS data of a note (the family of complement importers); the rows
// are written by the layout that reads them.
class TImportacaoLancamentoISS : public TImportacaoLancamentoISSPadrao {
public:
  explicit TImportacaoLancamentoISS(TComponent* AOwner) : TImportacaoLancamentoISSPadrao(AOwner) {}
};

// ---- SimplISS: the special tax regime of the entry (an entry-level class, not a registry) --------

class TOKA_BASE_TTABREGESPSIMPLISS : public TOKA_EMP_TMOVSERISS_PADRAO_MGR {
  KVT_CLASS(TOKA_BASE_TTABREGESPSIMPLISS, TOKA_EMP_TMOVSERISS_PADRAO_MGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERISS_PADRAO_MGR)
  KVT_COLUNA_VARIANT(ORDEMREGESP)
};

class TOKA_BASE_TTABREGESPSIMPLISSMGR : public TOKA_BASE_TTABREGESPSIMPLISS {
  KVT_CLASS(TOKA_BASE_TTABREGESPSIMPLISSMGR, TOKA_BASE_TTABREGESPSIMPLISS)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TTABREGESPSIMPLISS)
  ~TOKA_BASE_TTABREGESPSIMPLISSMGR() override;
  // "tbOKA_EMP_TMOVSERISS"; import post mode with prIntegracao. CreateMgrFirst0 is the same creation.
  static TOKA_BASE_TTABREGESPSIMPLISSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  static TOKA_BASE_TTABREGESPSIMPLISSMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad, bool prIntegracao);

  bool Inicializa() override;
  // The regime <- the combo's chosen key; nothing chosen stores null.
  void SetDados() override;
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerSimplISS"

  void SetComboBoxTipoRec(TComboBox_Loockup_Padrao_KVT* prCombo) { FComboBoxTipoRec = prCombo; }
  TComboBox_Loockup_Padrao_KVT* GetComboBoxTipoRec() const { return FComboBoxTipoRec; }

private:
  TComboBox_Loockup_Padrao_KVT* FComboBoxTipoRec = nullptr;
};

// ---- Betha: bank data of the entry -----------------------------------------------------------------

class TOKA_EMP_TMOVSERISSBETHA : public TDadosMovSerISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERISSBETHA, TDadosMovSerISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerISSPadraoDBMgr)
  KVT_COLUNA_STRING(CODBANCO)
  KVT_COLUNA_STRING(NRCONTASERV)
  KVT_COLUNA_STRING(RECOLHERIMP)
  // "TRUE" / "FALSE"; any other stored text reads as false.
  void SetRECOLHERIMP_Bool(bool prValor) { SetRECOLHERIMP(prValor ? "TRUE" : "FALSE"); }
  bool GetRECOLHERIMP_Bool() { return GetRECOLHERIMP() == "TRUE"; }
  bool Inicializa() override;
};

class TOKA_EMP_TMOVSERISSBETHAMGR : public TOKA_EMP_TMOVSERISSBETHA {
  KVT_CLASS(TOKA_EMP_TMOVSERISSBETHAMGR, TOKA_EMP_TMOVSERISSBETHA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERISSBETHA)
  ~TOKA_EMP_TMOVSERISSBETHAMGR() override;
  // "tbOKA_EMP_TMOVSERISS"; import post mode with prIntegracao.
  static TOKA_EMP_TMOVSERISSBETHAMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  bool Inicializa() override;
  void SetDados() override;
  void CarregarDados() override;
  void Show(TComponent* prSender) override;  // "TfrDadosMovSerBetha"

  void SetRECOLHERIMP_MGR(TCheckBox_Padrao_KVT* prCheck) { FRECOLHERIMP_MGR = prCheck; }
  void SetCODBANCO_MGR(TCustomEdit* prEdit) { FCODBANCO_MGR = prEdit; }
  void SetNRCONTASERV_MGR(TCustomEdit* prEdit) { FNRCONTASERV_MGR = prEdit; }
  TCheckBox_Padrao_KVT* GetRECOLHERIMP_MGR() const { return FRECOLHERIMP_MGR; }
  TCustomEdit* GetCODBANCO_MGR() const { return FCODBANCO_MGR; }
  TCustomEdit* GetNRCONTASERV_MGR() const { return FNRCONTASERV_MGR; }

private:
  TCheckBox_Padrao_KVT* FRECOLHERIMP_MGR = nullptr;
  TCustomEdit* FCODBANCO_MGR = nullptr;
  TCustomEdit* FNRCONTASERV_MGR = nullptr;
};

// ---- Betha materials of a service item ---------------------------------------------------------------

class TOKA_EMP_TMOVSERMATBETHA : public TDadosMovSerItensISSPadraoDBMgr {
  KVT_CLASS(TOKA_EMP_TMOVSERMATBETHA, TDadosMovSerItensISSPadraoDBMgr)

public:
  KVT_CONSTRUTOR_TABELA(TDadosMovSerItensISSPadraoDBMgr)
  KVT_COLUNA_INTEGER(ORDEMMAT)
  KVT_COLUNA_INTEGER(CODPROD)
  KVT_COLUNA_CURRENCY(VALOR)
};

class TOKA_EMP_TMOVSERMATBETHAMGR : public TOKA_EMP_TMOVSERMATBETHA {
  KVT_CLASS(TOKA_EMP_TMOVSERMATBETHAMGR, TOKA_EMP_TMOVSERMATBETHA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVSERMATBETHA)
  // Rows kept in memory and numbered through BDORDEMMAT; CreateMgrFirst0: structure only.
  static TOKA_EMP_TMOVSERMATBETHAMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TMOVSERMATBETHAMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  // Only the item key: the screen's grid writes the other columns.
  void SetDados() override;
  void CarregarDados() override {}
  void Show(TComponent* prSender) override;  // "TfrLancamentoMovSerMatBetha"
};

}  // namespace escrita
