#pragma once
// The Minas Gerais DAPI worksheet: the generated tables (header OKA_EMP_TGIAMGGER, value rows
// OKA_EMP_TGIAMGGERREG, per-nature rows OKA_EMP_TGIAMGGERNAT), the 070 occurrences (manual rows and the
// automatic ones made from the "MG10000013" adjustments of the incoming NF-e of the reference, tied to
// the worksheet by TOL_OKA_EMP_TGIAMGGER_070OCOMG) and the generation that evaluates a company's DAPI
// plan per reference and posts the totals per CFOP.

#include <string>
#include <vector>

#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAPADRAOGERNATDBMGR.h"

namespace escrita {

class TSQLMGR;

// ---- 070 occurrences -------------------------------------------------------------------------------

// One automatic occurrence waiting for its link to the worksheet.
struct TParamsTOL070 {
  int CodEmp = 0;
  int Referencia = 0;
  int Periodo = 0;
  int Chave = 0;
  int Tipo = 0;
};

class TOKA_EMP_TOCOMG070MGR : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TOCOMG070MGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  // "tbOKA_EMP_TOCOMG070" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TOCOMG070MGR* CreateMgr(TComponent* prOwner, bool prCad);

  // The automatic occurrence type and motive order.
  static constexpr int cTipoAutomatico = 2;
  static constexpr int cMotivoAutomatico = 2;

  // The last key of a block of prQtd keys of the company and type, reserved in one request.
  int GetChaveServidor(int prCodEmp, int prTipo, int prQtd);
  // The automatic occurrences of a company of Minas Gerais and reference: one per incoming NF-e (model
  // 55, not cancelled; first number, series and entry date) with adjustments of standard code
  // "MG10000013" and ICMS above 0, their ICMS summed; written and committed, remembered for their links.
  void GerarOcorrenciaAutomaticaDAPI070(int prCodEmp, int prReferencia, int prPeriodo);
  void GravarOcorrenciasAutomaticas(TSQLMGR* prSomas, int prCodEmp, int prPeriodo);
  // The links of the remembered occurrences, committed together.
  void GravarOcorrenciaAutomaticaTOL();
  // The remembered occurrences without link (motive 2) deleted; the list emptied.
  void ExcluirOcorrenciaAutomaticaSemTOL();
  const std::vector<TParamsTOL070>& GetListaTOL() const { return FListaTOL; }

private:
  std::vector<TParamsTOL070> FListaTOL;
};

// ---- value rows ------------------------------------------------------------------------------------

class TOKA_EMP_TGIAMGGERREGMGR : public TOKA_EMP_TGIAPADRAOGERREGMGR {
  KVT_CLASS(TOKA_EMP_TGIAMGGERREGMGR, TOKA_EMP_TGIAPADRAOGERREGMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERREGMGR)
  // "TBOKA_EMP_TGIAMGGERREG" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIAMGGERREGMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "MG"; }
};

// ---- per-nature rows ------------------------------------------------------------------------------

class TOKA_EMP_TGIAMGGERNATMGR : public TOKA_EMP_TGIAPADRAOGERNATMGR {
  KVT_CLASS(TOKA_EMP_TGIAMGGERNATMGR, TOKA_EMP_TGIAPADRAOGERNATMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERNATMGR)
  // "TBOKA_EMP_TGIAMGGERNAT" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TGIAMGGERNATMGR* CreateMgr(TComponent* prOwner, bool prCad);

  std::string GetUF() override { return "MG"; }
  // The DAPI's per-nature quadros.
  std::string GetCodigosQuadroPorNatureza() override { return "116,149"; }
};

// ---- header and generation -------------------------------------------------------------------------

class TOKA_EMP_TGIAMGGERMGR : public TOKA_EMP_TGIAPADRAOGERMGR {
  KVT_CLASS(TOKA_EMP_TGIAMGGERMGR, TOKA_EMP_TGIAPADRAOGERMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TGIAPADRAOGERMGR)
  // "TBOKA_EMP_TGIAMGGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; its accounting
  // (integration kind 100); the value manager (same prCad), the per-nature manager and the 070
  // occurrence manager (editing module).
  static TOKA_EMP_TGIAMGGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  std::string GetDescricaoClasseRecontabiliza() override { return "Apuração da GIA MG"; }
  // The formulas of the plan outside the per-nature quadros (types 116 and 149) valid on the first day
  // of the period, by quadro and field; the parser's state "MG".
  void SetCarregaFormulas() override;
  // The automatic 070 occurrences, the formulas, then one informative line per occurrence row of a
  // participant without city.
  void CalculaPrincipal() override;
  // The shared completion; without rollback the occurrences' links and the per-nature pass (unless the
  // CFOP totals were posted); with rollback the occurrences of this run without link are removed.
  void CompletaCalculo() override;
  // The per-nature pass (except in a re-posting), then the posting per CFOP: entries quadro 2 field 3,
  // exits quadro 35 field 3.
  void ContabilizaTotCFOP(bool prCarregarContas) override;
  std::string GetUF() override { return "MG"; }

  TOKA_EMP_TOCOMG070MGR* GetOcorrencia070() const { return FOcorrenciaDapi070; }

private:
  void AvisoParticipantesSemCidade();
  TOKA_EMP_TOCOMG070MGR* FOcorrenciaDapi070 = nullptr;  // owned (child)
};

}  // namespace escrita
