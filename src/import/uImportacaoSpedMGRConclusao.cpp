// Completion steps of the SPED importer's unattended runs over the session rows loaded back into
// their managers.

#include "import/uCadastrosCombustivelDBMGR.h"
#include "import/uImportacaoSpedMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "redz/uOKA_EMP_TREDZC425ALIQDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"

namespace escrita {

void TImportacaoSpedMGR::AjustaDataFimTanque(TDAOFactory& prTanques) {
  prTanques.SetIndexFieldNamesProperty("BDCODEMP;BDNUMERO");
  for (prTanques.First(); !prTanques.Eof(); prTanques.Next()) {
    const TField& wEmp = prTanques.FN("BDCODEMP");
    const TField& wUsado = prTanques.FN("BDQTDUSADO");
    if (wEmp.IsNull() || wEmp.AsInteger() != FCodEmp || wUsado.IsNull() || wUsado.AsInteger() != 1) continue;
    if (prTanques.FN("BDDTFIMUSO").IsNull()) continue;
    prTanques.Edit();
    prTanques.FN("BDDTFIMUSO").Clear();
    prTanques.Post();
  }
  prTanques.SetIndexFieldNamesProperty("");
}

void TImportacaoSpedMGR::CarregaRegistrosDaosHugeFile() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CarregaRegistrosDaosHugeFile();
  if (TOKA_EMP_TREDZMGR* z = FOKA_EMP_TREDZDAO; z && z->GetSessaoImp() > 0) {
    // A document whose participant was never set takes the linked one as well.
    TTextoSQL w("UPDATE TMP_OKA_EMP_TDOCECF_TEMP SET BDCODTER = BDALTCODTER WHERE BDSESSAO = ");
    w << z->GetSessaoImp() << " AND BDALTCODTER IS NOT NULL AND BDCODTER IS DISTINCT FROM BDALTCODTER";
    TConexaoBanco::Atual().ExecSQL(w.Texto());
    if (TOKA_EMP_TREDZVARALIQMGR* a = z->GetOKA_EMP_TREDZVARALIQ())
      if (TOKA_EMP_TREDZC425ALIQMGR* c = a->GetDAORedZC425AliqICMS()) c->AjustaDiferencaValores();
  }
  if (FOKA_EMP_TCADTANQUEDAO) AjustaDataFimTanque(*FOKA_EMP_TCADTANQUEDAO);
}

}  // namespace escrita
