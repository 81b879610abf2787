/*
 * Feeds the groups of a period re-accounting, one at a time, through a line manager that serves as
 * a one-row work area. Prepara sets the company and the error list before groups arrive,
 * ContabilizaGrupo handles each group, and Contabilizar hands the exclusions to the manager's
 * accounting engine. The same manager is kept for the whole run, so its engine outlives the single
 * rows.
 */
#include "redz/ContabilizaGrupoRedZVarCFOP.h"

#include <memory>

#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"

namespace escrita {

TContabilizaGrupoRedZVarCFOP::TContabilizaGrupoRedZVarCFOP(TComponent* prOwner)
    : FVarCFOP(TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(prOwner, false, false, tpMemory, false)) {
  // The condition is never true, so the query describes the table's columns without bringing in
  // any stored row.
  FVarCFOP->CommandText("select * from OKA_EMP_TREDZVARCFOP where 1 = 0");
}

void TContabilizaGrupoRedZVarCFOP::Prepara(int prEmpresa, TInconsistencias_KVT* prInconsistencia) {
  FVarCFOP->SetParametrosOnlineEmpresa(prEmpresa, 0);
  FVarCFOP->SetInconsistencias(prInconsistencia);
}

void TContabilizaGrupoRedZVarCFOP::SetValidando(bool prValidando) { FVarCFOP->SetValidandoLancamento(prValidando); }

void TContabilizaGrupoRedZVarCFOP::ContabilizaGrupo(const TGrupoRecontabilizacaoRedZ& g) {
  TOKA_EMP_TREDZVARCFOPMGR& m = *FVarCFOP;
  // The former group's row has to go first, since the manager must hold just the current group.
  m.EmptyDataSetDao();
  m.Append();
  m.FieldByName("BDCODEMP").SetAsInteger(g.CodEmp);
  m.FieldByName("BDCHAVE").SetAsInteger(g.Chave);
  m.FieldByName("BDORDEMVARCFOP").SetAsInteger(g.OrdemVarCFOP);
  m.FieldByName("BDCODNAT").SetAsInteger(g.CodNat);
  m.FieldByName("BDCONDPGTO").SetAsInteger(g.CondPgto);
  m.FieldByName("BDCODTER").SetAsVariant(g.CodTer);
  m.FieldByName("BDVLRCONTAB").SetAsCurrency(g.VlrContab);
  m.FieldByName("BDVLRICMS").SetAsCurrency(g.VlrICMS);
  m.FieldByName("BDVLRST").SetAsCurrency(g.VlrST);
  m.FieldByName("BDVLRPIS").SetAsCurrency(g.VlrPIS);
  m.FieldByName("BDVLRCOFINS").SetAsCurrency(g.VlrCOFINS);
  m.Post();
  // These values belong to the group but not to the row: they are set on the manager, and must be
  // in place before the final call works on the posted row.
  m.SetDescontoRedz(g.DescontoRedz);
  m.SetNECF(g.NECF);
  m.SetCFINI(g.CFIni);
  m.SetCFFIM(g.CFFim);
  m.SetREZD(g.REZD);
  m.SetDataRedZ(g.DataRedZ);
  m.SetESPECIE(g.Especie);
  m.SetSERIE(g.Serie);
  m.GetInsertsOnlineRecontabilizacao();
}

void TContabilizaGrupoRedZVarCFOP::Contabilizar(const std::vector<std::string>& prExclusoes) {
  FVarCFOP->Criar_Contabilizacao(100)->Contabilizar(prExclusoes);
}

void RegistraContabilizaGrupoRedZ() {
  // A factory that is already installed stays, so a later call replaces nothing.
  if (TProcessoRecontabilizacaoLancamento::TemFabricaContabilizaGrupoRedZ()) return;
  TProcessoRecontabilizacaoLancamento::SetFabricaContabilizaGrupoRedZ(
      [](TComponent* prOwner) -> std::unique_ptr<TContabilizaGrupoRedZ> {
        return std::make_unique<TContabilizaGrupoRedZVarCFOP>(prOwner);
      });
}

}  // namespace escrita

namespace escrita {
namespace {
// Installed as soon as the Redução Z area is loaded.
const bool gRegistroContabilizaGrupoRedZ_CGR = (RegistraContabilizaGrupoRedZ(), true);
}  // namespace
}  // namespace escrita
