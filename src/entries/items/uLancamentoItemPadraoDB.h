#pragma once
// Item lines of an entry (one row per line: company, entry key, order) and the base of their
// managers. The header checks hand the item manager the entry's date, its participant and whether
// the entry's on-line accounting counts as inconsistent before the lines are checked.

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/uDAOFactoryLancamento_YK.h"

namespace escrita {
class TNaturezaOperacaoMGR;
class TTOL_OKA_EMP_TPADRAOINSSMGR;

class TLancamentoItemPadrao : public TDAOFactoryLancamento_YKMGR {
  KVT_CLASS(TLancamentoItemPadrao, TDAOFactoryLancamento_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamento_YKMGR)

  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_STRING(CODNAT)  // nature of operation of the line, 7 characters (CFOP + variation)
  KVT_COLUNA_CURRENCY(VLRCONTAB)
};

class TLancamentoItemPadraoMGR : public TLancamentoItemPadrao, public IRecebeAcoesInconsistencia {
  KVT_CLASS(TLancamentoItemPadraoMGR, TLancamentoItemPadrao)

public:
  KVT_CONSTRUTOR_TABELA(TLancamentoItemPadrao)
  ~TLancamentoItemPadraoMGR() override;

  // Plain setters of the header check.
  void SetDataLan(TDateTime prData) { FDataLan = prData; }
  TDateTime GetDataLan() const { return FDataLan; }
  void SetParticipante(int prCodTer) { FParticipante = prCodTer; }
  int GetParticipante() const { return FParticipante; }
  // True: no on-line accounting rows are generated for the lines of the current header.
  void SetLancOnLineInconsistente(bool prInconsistente) { FLancOnLineInconsistente = prInconsistente; }
  bool GetLancOnLineInconsistente() const { return FLancOnLineInconsistente; }

  // The company's import options (handed by the plan of inconsistency actions; not owned).
  void SetOKA_BASE_TACOESINCONSMGR(TOKA_BASE_TACOESINCONSMGR* prMgr) override { FOKA_BASE_TACOESINCONSMGR = Liga(prMgr); }
  TOKA_BASE_TACOESINCONSMGR* GetOKA_BASE_TACOESINCONSMGR() const { return FOKA_BASE_TACOESINCONSMGR; }
  // The natures of operation whose classification the header checks read (not owned).
  void SetDAONaturezaOperacao(TNaturezaOperacaoMGR* prMgr) { FDAONaturezaOperacao = prMgr; }
  TNaturezaOperacaoMGR* GetDAONaturezaOperacao() const { return FDAONaturezaOperacao; }
  // Link rows between the entry and the payroll product's INSS notes (not owned).
  void SetTOL_OKA_EMP_TPADRAOINSSMGR(TTOL_OKA_EMP_TPADRAOINSSMGR* prMgr);
  TTOL_OKA_EMP_TPADRAOINSSMGR* GetTOL_OKA_EMP_TPADRAOINSSMGR() const { return FTOL_OKA_EMP_TPADRAOINSSMGR; }

  bool Inicializa() override;

  TOKA_BASE_TACOESINCONSMGR* FOKA_BASE_TACOESINCONSMGR = nullptr;

protected:
  // Handed references are cleared when their object is freed first.
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  template <class T>
  T* Liga(T* prObjeto) {
    if (prObjeto) prObjeto->FreeNotification(this);
    return prObjeto;
  }

  TDateTime FDataLan;
  int FParticipante = 0;
  bool FLancOnLineInconsistente = false;
  TNaturezaOperacaoMGR* FDAONaturezaOperacao = nullptr;
  TTOL_OKA_EMP_TPADRAOINSSMGR* FTOL_OKA_EMP_TPADRAOINSSMGR = nullptr;
};

}  // namespace escrita
