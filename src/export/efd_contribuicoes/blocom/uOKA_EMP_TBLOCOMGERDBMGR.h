#pragma once
// The block M assessment of PIS and COFINS (registers M100 to M810 of the EFD Contribuições) and its
// header (OKA_EMP_TBLOCOMGER): the run picks the companies, checks their EFD Contribuições
// parameters, removes the earlier assessment of the reference (a regular run the regular and the
// rectifying one, a rectifying run the rectifying one alone) and calls the database's assessment
// (SP_APURACAO_BLOCOM), which writes the header, the M200/M600 fields, the register rows the export
// copies and the problems it found (OKA_INCON_BLOCOM).

#include <string>
#include <vector>

#include "assessment/engine/uGIA_PADRAO.h"

namespace escrita::contribuicoes {

class TOKA_EMP_TBLOCOMGER : public TGIA_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TBLOCOMGER, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODCONF)
  KVT_COLUNA_INTEGER(CODMATRIZ)
  KVT_COLUNA_INTEGER(RETIFICADORA)

  void SetNomeCampoTabela() override {}
};

class TOKA_EMP_TBLOCOMGERMGR : public TOKA_EMP_TBLOCOMGER {
  KVT_CLASS(TOKA_EMP_TBLOCOMGERMGR, TOKA_EMP_TBLOCOMGER)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TBLOCOMGER)

  // "tbOKA_EMP_TBLOCOMGER" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta".
  static TOKA_EMP_TBLOCOMGERMGR* CreateMgr(TComponent* prOwner, bool prCad);

  void SetVerificarInconsistencias(bool p) { FVerificarInconsistencias = p; }
  void SetCriarGuiaComplementar(bool p) { FCriarGuiaComplementar = p; }
  bool GetCriarGuiaComplementar() const { return FCriarGuiaComplementar; }
  void SetAjusteSCP(bool p) { FAjusteSCP = p; }

  // Assessment table "OKA_EMP_TBLOCOMGER", configuration column "BDCODCONFBLOCOM".
  void SetNomeCampoTabela() override;
  // A company without EFD Contribuições parameters at the first reference is not assessed: attention
  // "Empresa N: Configuração de integração com o Sped Contribuições não informada!".
  bool GetValidaEmpresa(int prEmpresa) override;
  // Removes the earlier assessment of the current company and reference (see the top).
  void ExcluiApuracaoAnterior() override;
  // The assessment of the current company and reference (SP_APURACAO_BLOCOM), in one transaction.
  void CalculaValoresIniciais() override;
  void CalculaPrincipal() override {}
  void Gravar() override {}

  // "EXECUTE PROCEDURE SP_APURACAO_BLOCOM(emp, ref, 'TRUE'|'FALSE', 'TRUE'|'FALSE', 1|0, 'TRUE'|'FALSE');"
  std::string GetSQLApuracao(int prEmp, int prRef, bool prFilialSeparado) const;

private:
  bool FVerificarInconsistencias = true;
  bool FCriarGuiaComplementar = false;
  bool FAjusteSCP = false;
};

}  // namespace escrita::contribuicoes
