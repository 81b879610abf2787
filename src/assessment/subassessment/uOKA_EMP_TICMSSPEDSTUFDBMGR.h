#pragma once
// The per-state ICMS-ST and DIFAL worksheet (OKA_EMP_TICMSSPEDSTUF): a completion step of the SPED
// ICMS assessment that evaluates the ST formulas (quadro type 15) once for every state that concerns
// the company, then the DIFAL formulas (type 89 up to 201612, 90 from 201701) once for every DIFAL
// state, keeping one value per state, quadro and field; a state whose values all came out zero is
// removed again, except in a validation run.

#include <memory>
#include <string>

#include "assessment/subassessment/uPlanilhaICMSSPEDPadrao.h"

namespace escrita {

class TSQLMGR;
class TStringListSQL;

class TOKA_EMP_TICMSSPEDSTUF : public TPlanilhaICMSSPEDPadraoMGR {
  KVT_CLASS(TOKA_EMP_TICMSSPEDSTUF, TPlanilhaICMSSPEDPadraoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TPlanilhaICMSSPEDPadraoMGR)

  KVT_COLUNA_INTEGER(CODQICMSSPED)
  KVT_COLUNA_INTEGER(CODUF)
};

class TOKA_EMP_TICMSSPEDSTUFMGR : public TOKA_EMP_TICMSSPEDSTUF {
  KVT_CLASS(TOKA_EMP_TICMSSPEDSTUFMGR, TOKA_EMP_TICMSSPEDSTUF)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TICMSSPEDSTUF)
  ~TOKA_EMP_TICMSSPEDSTUFMGR() override;

  // "TBOKA_EMP_TICMSSPEDSTUF" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", post mode 0.
  static TOKA_EMP_TICMSSPEDSTUFMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  // ---- engine hooks ----
  // The ST formulas (type 15).
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  std::string GetFormulasCompletaCalculo(int prConfiguracao, int prReferencia) override;
  // The active formulas of quadro type prCodTipo valid in prReferencia of the configuration in use
  // (prConf, when not 0, becomes the configuration in use).
  std::string GetFormulasCompCalculo(int prConf, int prCodTipo, int prReferencia);
  // Opens on the parser's completion formulas the ST formulas (prFormQuadPrinc) or the DIFAL ones of
  // reference prRef (type 89 before 201701, else 90).
  void CarregaFormulasSPEDUF(int prRef, TParserFormulaKVT* prPARSER, bool prFormQuadPrinc);
  // Whether the data set holds the row of the current company, period, quadro, reference, field and
  // state.
  bool ExisteRegistro() override;
  // The base result step (edit or append; company, period, reference, field, value), then the
  // current state and quadro; posts.
  void Gravar() override;
  void GravaResultCompletaCalculo() { Gravar(); }
  // The company's BDEXPE310 flag in the SPED ICMS parameter set in force at prRef.
  static bool ExpE310(int prEmp, int prRef);

  // The run for company Emp and reference Ref: the ST states with the formulas the engine loaded
  // (type 15), then the DIFAL states with the DIFAL formulas; the type-15 formulas are loaded again
  // at the end. The rows of the company, period and reference written before are replaced. A state
  // whose values of a pass are all zero (negative ones too; for the company's own state in the DIFAL
  // list, all negative) loses that pass's rows unless prValidacao.
  void CalculaCompletaCalculo(TParserFormulaKVT* prParser, int Conf, int Emp, int Ref, TTipoPerApuracao prPerApu,
                              TDateTime prDtIni, TDateTime prDtFim, const std::string& prWhereEmp, bool prValidacao);

  int GetUFAtu() const { return FUFAtu; }

private:
  // The states of the ST list and of the DIFAL list (with UFEMPRESA, the company's own state first
  // and once).
  std::string SQLListaUFST();
  std::string SQLListaUFDifal(bool prExpE310);
  // Evaluates the loaded formulas for every state of prLista.
  void AvaliaListaUF(TParserFormulaKVT* prParser, TSQLMGR& prLista, bool prValidacao);
  // Deletes the held rows of the current company, reference and state in the quadros prQuadros.
  void ExcluiUF(const std::vector<int>& prQuadros);

  int FUFAtu = 0;
  int FConfUso = 0;
  std::unique_ptr<TStringListSQL> FListaSQL;  // owned, only during a run
};

}  // namespace escrita
