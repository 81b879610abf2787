/*
 * Lists the C890 processes of a company, opens one of them for editing and gets keys for new ones.
 * The list is a joined query with computed columns for display, while the edit selection reads the
 * plain table row; the key itself is obtained from the application server.
 */
#include "core/uOKA_EMP_TPROCREFC890DBMGR.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

void TOKA_EMP_TPROCREFC890::SetPERIODOLAN(const Variant& prValor) {
  // Null takes its own branch because AsInteger would turn it into a number, and the column could
  // no longer be told from one holding a real value.
  if (VarIsNull(prValor))
    FieldByName("BDPERIODOLAN").SetAsVariant(prValor);
  else
    FieldByName("BDPERIODOLAN").SetAsInteger(prValor.AsInteger());
}

TOKA_EMP_TPROCREFC890MGR* TOKA_EMP_TPROCREFC890MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TPROCREFC890MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TPROCREFC890", prCad, false, false, "", "tbOKA_EMP_TPROCREFC890"));
}

bool TOKA_EMP_TPROCREFC890MGR::Inicializa() {
  TOKA_EMP_TPROCREFC890::Inicializa();
  // Set after the base Inicializa, so nothing done there can overwrite it.
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TPROCREFC890MGR::GetChave_Servidor(int prCodEmp) {
  TYKMetodosClient w(&Conexao());
  return w.GetChave_ProcRefC890_Servidor(prCodEmp);
}

void TOKA_EMP_TPROCREFC890MGR::GetSelectConsulta(int prCodEmp) {
  // The joins to action and SAT are outer, so a process without either is still listed with those
  // columns null. The action is matched by origin and action order together. A movement outside 0
  // to 6 has no branch and shows as null. BDCHAVELAN depends on the number of link rows: 0 and 2
  // give fixed texts, 1 gives the linked key, cast to varchar to share a column with them. The
  // company number must be appended last, since the text ends in an open comparison.
  TTextoSQL w(
      "select C890.BDCODEMP, C890.BDCHAVE, C890.BDCODEQUIPSAT, o.bdindorig BDORDEMINDORIG, o.BDDESCRICAOORIG, "
      "acao.BDCODNATACAO BDORDEMACAO, ACAO.BDDESCNATACAO, C890.BDNUMPROC, C890.BDDTINIVIG, C890.BDDTFINVIG, "
      "C890.BDINDSECJUDICIARIA, C890.BDIDVARA, C890.BDDATASENTENCA, C890.BDDESCACAO, C890.BDMODELO, "
      "case when C890.bdperiodolan = 0 then null else C890.bdperiodolan end bdperiodolan, "
      "cast(case C890.BDMOVIMENTO when 0 then 'Entrada' when 1 then 'Saida' when 2 then 'Serviço Recebido' "
      "when 3 then 'Serviço Emitido' when 4 then 'Redução Z' when 5 then 'Demais Documentos de Aquisição' "
      "when 6 then 'Demais Documentos de Receita' end as varchar(40)) BDMOVIMENTO, "
      "SAT.BDNRSERIE, "
      "cast(case (select count(*) from OKA_BASE_TPROCREF REF where REF.BDCODEMP = C890.BDCODEMP "
      "and REF.BDCHAVE = C890.BDCHAVE) "
      "when 0 then 'Todas as notas do período' "
      "when 1 then (select first 1 cast(REF.BDCHAVELAN as varchar(30)) from OKA_BASE_TPROCREF REF "
      "where REF.BDCODEMP = C890.BDCODEMP and REF.BDCHAVE = C890.BDCHAVE) "
      "else 'Notas Selecionadas' end as varchar(30)) BDCHAVELAN "
      "from OKA_EMP_TPROCREFC890 C890 "
      "join oka_base_ttabindorig o on (o.bdordemindorig = C890.bdordemindorig) "
      "left outer join OKA_BASE_TNATACAO_1010_1020 ACAO on (ACAO.BDORDEMINDORIG = C890.BDORDEMINDORIG "
      "and ACAO.BDORDEMACAO = C890.BDORDEMACAO) "
      "left outer join OKA_BASE_TEQUIPASAT SAT on (SAT.BDCODEMP = C890.BDCODEMP "
      "and SAT.BDCODEQUIPSAT = C890.BDCODEQUIPSAT) "
      "where C890.BDCODEMP = ");
  w << prCodEmp;
  CommandText(w.Texto());
}

void TOKA_EMP_TPROCREFC890MGR::GetSelect_Edit(int prCodEmp, int prChave) {
  TTextoSQL w("Select * from OKA_EMP_TPROCREFC890");
  // Key 0 with company 5 takes the else branch: "1 = 0" matches no row, yet the query still runs
  // and replaces any earlier selection.
  if (prCodEmp > 0 && prChave > 0)
    w << " where BDCODEMP = " << prCodEmp << " and BDCHAVE = " << prChave;
  else
    w << " where 1 = 0";
  CommandText(w.Texto());
}

}  // namespace escrita
