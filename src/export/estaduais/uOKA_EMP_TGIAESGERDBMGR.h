#pragma once
// The Espírito Santo GIA worksheet: the generated tables (header OKA_EMP_TGIAESGER, value rows
// OKA_EMP_TGIAESGERREG, per-nature rows OKA_EMP_TGIAESGERNAT, nature-group rows OKA_EMP_TGIAESTTNAT),
// each keyed by the assessment type as well, and the generation that evaluates a company's GIA-ES plan
// per reference and assessment type and posts the totals per CFOP.

#include <string>

#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"
#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERNATDBMGR.h"

namespace escrita {

class TComboBox;

class TOKA_EMP_TGIAESGERREGMGR : public TOKA_EMP_TGIAPADRAOGERREGMGR {
  KVT_CLASS(TOKA_EMP_TGIAESGERREGMGR, TOKA_EMP_TGIAPADRAOGERREGMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERREGMGR)
  KVT_COLUNA_INTEGER(TIPOAPU)

  // "TBOKA_EMP_TGIAESGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIAESGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "ES"; }
  // Appends and posts one value: company, period code, reference, assessment type, BDCODQUADRO and
  // BDNUMCAMPO of the formula row prFormula, the value rounded to four places.
  void Gravar(int prEmpresa, int prReferencia, int prTipoApuracao, TDAOFactory* prFormula, double prValor,
              int prPeriodo);
  // The shared value-row save, the quadro of the parser's current formula row (BDQUADROS), post.
  void Gravar() override;
};

class TOKA_EMP_TGIAESGERNATMGR : public TOKA_EMP_TGIAPADRAOGERNATMGR {
  KVT_CLASS(TOKA_EMP_TGIAESGERNATMGR, TOKA_EMP_TGIAPADRAOGERNATMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERNATMGR)
  KVT_COLUNA_INTEGER(TIPOAPU)

  // "TBOKA_EMP_TGIAESGERNAT" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIAESGERNATMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "ES"; }
  std::string GetCodigosQuadroPorNatureza() override { return "210,211"; }
  // The quadro and the assessment type of the row being written.
  void SetQuadro() override;
  void SetTipoApuracao(int prTipo) { FTipoApuracao = prTipo; }

private:
  int FTipoApuracao = 0;
};

class TOKA_EMP_TGIAESGERMGR : public TOKA_EMP_TGIAPADRAOGERMGR {
  KVT_CLASS(TOKA_EMP_TGIAESGERMGR, TOKA_EMP_TGIAPADRAOGERMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERMGR)
  KVT_COLUNA_INTEGER(TIPOAPU)
  KVT_COLUNA_STRING(ESTOQUE)
  KVT_COLUNA_INTEGER(DIAMUDANCA)

  // "TBOKA_EMP_TGIAESGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; its accounting
  // (integration kind 100), the value manager (same prCad) and the per-nature manager (editing module).
  static TOKA_EMP_TGIAESGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool Inicializa() override;
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração da GIA ES"; }
  // The state's names and plan are the shared worksheet's ("ES").
  void CalculaValoresIniciais() override;
  // The active formulas of the plan outside the quadros of types 201 to 208, 210 and 211, by quadro
  // and field.
  void SetCarregaFormulas() override;
  void GravaResult() override;
  // The header save, then the assessment type, the stock flag and the day of the change of
  // municipality (only when its edit is enabled and not blank).
  void Gravar() override;
  // The rows of the company, period code, reference and assessment type being calculated only.
  void ExcluiApuracaoAnterior() override;
  // The link row of a posting, with its assessment type.
  std::string GetInsertLanTabIntermediariaOnline() override;
  // The nature-group pass: the active formulas of quadro types 202, 203, 204, 206, 207 and 208, each
  // evaluated per nature of operation; a nature whose group (its CFOP as "9.999") is in the state's
  // nature-group table for the formula's quadro adds one row.
  void CalculaQuadrosAdicionais() override;
  // The posting per CFOP: entries quadro 18 field 3, exits quadro 19 field 3.
  void ContabilizaTotCFOP(bool prCarregarContas) override;
  std::string GetUF() override { return "ES"; }

  // Screen controls read by the run (handed, not owned).
  void setTipoApuracao(TComboBox* prCombo) { FTipoApuracao = prCombo; }
  void SetEstoques(TCheckBox* prCaixa) { FEstoques = prCaixa; }
  void SetDiaMundMunicipio(TCustomEdit* prEdit) { FDiaMundMunicipio = prEdit; }
  // The assessment type of the run: the selector's item index (0 without one); in a re-posting, the
  // type of the calculation being posted.
  int TipoApuracao() const;

protected:
  std::string GetColunaChaveAdicional() override { return "BDTIPOAPU"; }
  void SetChaveAdicionalReContabiliza(int prValor) override { FTipoReContabiliza = prValor; }

private:
  int FTipoReContabiliza = 0;
  TComboBox* FTipoApuracao = nullptr;
  TCheckBox* FEstoques = nullptr;
  TCustomEdit* FDiaMundMunicipio = nullptr;
};

// The GIA-ES occurrences of a company (type column BDCODTIPOOCO).
class TOKA_EMP_TOCOGIAESMGR : public TOcorrenciaGIAPadraoMGR {
  KVT_CLASS(TOKA_EMP_TOCOGIAESMGR, TOcorrenciaGIAPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOcorrenciaGIAPadraoMGR)

  // "TBOKA_EMP_TOCOGIAES" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TOCOGIAESMGR* CreateMgr(TComponent* prOwner, bool prCad);

  void SetTabelasLancamentoOcorrenciasGia() override;
  // The occurrences of a company in a reference (0: every reference) of a listed type.
  void Consulta(int prEmpresa, int prReferencia);
};

}  // namespace escrita
