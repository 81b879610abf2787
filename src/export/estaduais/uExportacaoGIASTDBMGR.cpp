#include "export/estaduais/uExportacaoGIASTDBMGR.h"

#include <cstdio>

#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoGIASTDBMGR_ {

// The adjustment entries of one kind of the companies in the period, in the states where each company
// is registered as substitute.
void AbreLancamentos(TSQLMGR* prDao, const std::vector<int>& prEmpresas, int prRefIni, int prRefFim, bool prRess) {
  TTextoSQL w("select L.BDCODEMP, L.BDCHAVE, L.BDREFERENCIA, L.BDTIPOICMS, ");
  if (prRess) w << "L.BDDATAEMISSAO, L.BDNUMNF, L.BDSERIENF, L.BDCONTRIBUINTE, ";
  w << "L.BDVALOR, S.BDCODUFCONSUB, UF.BDSIGLAUF, L.BDCODUF from OKA_EMP_TLANAJUGIAST L join OKA_EMP_TCONSUB S on "
       "(S.BDCODEMP = L.BDCODEMP and S.BDCODUFCONSUB = L.BDCODUF) left join TUF UF on (UF.BDCODUF = L.BDCODUF) where "
       "L.BDCODEMP in (";
  for (size_t i = 0; i < prEmpresas.size(); ++i) {
    if (i) w << ", ";
    w << prEmpresas[i];
  }
  if (prEmpresas.empty()) w << "null";
  w << ") and L.BDREFERENCIA between " << prRefIni << " and " << prRefFim << " and L.BDTIPOICMS = " << (prRess ? 0 : 1)
    << " order by UF.BDSIGLAUF, L.BDCHAVE";
  prDao->CommandText(w.Texto());
}

}  // namespace uExportacaoGIASTDBMGR_

std::string TExportacaoGIASTDBMGR::NomeArquivo(int prEmpresa, int prReferenciaInicial, const std::string& prExtensao) {
  char w[32];
  std::snprintf(w, sizeof w, "GIAST%06d_%02d%04d", prEmpresa, prReferenciaInicial % 100, prReferenciaInicial / 100);
  return w + prExtensao;
}

void TExportacaoGIASTDBMGR::Exportar(const std::vector<int>& /*prEmpresas*/, int /*prRefIni*/, int /*prRefFim*/,
                                     const std::string& /*prPasta*/) {
  throw Exception(cLeiauteIndisponivel);
}

TSQLRelatorioConfGIAST::TSQLRelatorioConfGIAST(TComponent* prOwner) : TComponent(prOwner) {
  FDaoGIAST = TSQLMGR::CreateMgr(this);
}

void TSQLRelatorioConfGIAST::Execute() {
  const int wEmp = FEmpresas.empty() ? 0 : FEmpresas.front();
  TTextoSQL w(
      "select G.BDREFERENCIA, G.BDCODEMP, R.BDNUMCAMPO, F.BDDESCFORM, R.BDVALOR, UF.BDSIGLAUF, Q.BDDESCQGIAST, "
      "R.BDCODQUADRO from OKA_EMP_TGIASTGER G left join OKA_EMP_TGIASTGERREG R on (R.BDCODEMP = G.BDCODEMP and "
      "R.BDREFERENCIA = G.BDREFERENCIA and R.BDCODPERIODO = G.BDCODPERIODO) left join OKA_BASE_TCONFGIASTFORM F on "
      "(F.BDCODQUADRO = R.BDCODQUADRO and F.BDNUMCAMPO = R.BDNUMCAMPO and F.BDCODCONFGIAST = G.BDCODCONFGIAST) left "
      "join OKA_BASE_TCONFGIASTQ Q on (Q.BDCODQGIAST = R.BDCODQUADRO) left join TUF UF on (UF.BDCODUF = R.BDCODUF) "
      "where G.BDCODEMP = ");
  w << wEmp << " and G.BDREFERENCIA between " << FRefIni << " and " << FRefFim
    << " order by G.BDREFERENCIA, UF.BDSIGLAUF, G.BDCODEMP, R.BDCODQUADRO, R.BDNUMCAMPO";
  FDaoGIAST->CommandText(w.Texto());
  if (FApuracaoICMSAntec) {
    if (!FDaoGIASTAntec) FDaoGIASTAntec = TSQLMGR::CreateMgr(this);
    uExportacaoGIASTDBMGR_::AbreLancamentos(FDaoGIASTAntec, FEmpresas, FRefIni, FRefFim, false);
  }
  if (FApuracaoICMSRess) {
    if (!FDaoGIASTRess) FDaoGIASTRess = TSQLMGR::CreateMgr(this);
    uExportacaoGIASTDBMGR_::AbreLancamentos(FDaoGIASTRess, FEmpresas, FRefIni, FRefFim, true);
  }
}

}  // namespace escrita
