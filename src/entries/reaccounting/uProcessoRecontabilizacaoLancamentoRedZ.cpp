// Re-accounting of a period: the Redução Z kind. The readings' per-CFOP lines are grouped by
// nature, payment condition and participant; each group goes to the posting of the Redução Z area
// (TContabilizaGrupoRedZ) with the reading's values, first validating every group, then posting.
// Every posting family of a group is regenerated, so every link of the regenerated readings is
// deleted, and the readings whose links are deleted are exactly those regenerated.

#include <memory>

#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uProcRecontLancRedZ_ {

std::string Data(TDateTime prData) { return TTextoSQL().Data(prData).Texto(); }

std::string Prefixo(const std::string& prAlias) {
  if (!IdentificadorSQLValido(prAlias)) throw Exception("Apelido de tabela inválido: " + prAlias + ".");
  return prAlias + ".";
}

int Inteiro(TDAOFactory& d, const char* c) {
  TField* f = d.FindField(c);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}
Currency Moeda(TDAOFactory& d, const char* c) {
  TField* f = d.FindField(c);
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

}  // namespace uProcRecontLancRedZ_

std::string TProcessoRecontabilizacaoLancamento::GetSQLSelecaoRedZ(const std::string& prAlias, int prEmpresa,
                                                                   TDateTime prDataIni, TDateTime prDataFim) const {
  using namespace uProcRecontLancRedZ_;
  const std::string p = Prefixo(prAlias);
  std::string w = p + "BDCODEMP = " + std::to_string(prEmpresa);
  if (FRecontabilizando)
    w += " and " + p + "BDDATAREDZ >= " + Data(prDataIni) + " and " + p + "BDDATAREDZ <= " + Data(prDataFim);
  else
    w += " and exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP pl where pl.BDCODEMP = " + p +
         "BDCODEMP and pl.BDCHAVE = " + p + "BDCHAVE)";
  // The caller's filter over the reading and its lines.
  if (!FWhere.Vazio())
    w += " and exists (select 1 from OKA_EMP_TREDZ redz left join OKA_EMP_TREDZVARCFOP varcfop on "
         "(varcfop.BDCODEMP = redz.BDCODEMP and varcfop.BDCHAVE = redz.BDCHAVE) " + FWhere.Texto() +
         " and redz.BDCODEMP = " + p + "BDCODEMP and redz.BDCHAVE = " + p + "BDCHAVE)";
  return w;
}

std::string TProcessoRecontabilizacaoLancamento::GetSQLDeletaVinculosRedZ(int prEmpresa, TDateTime prDataIni,
                                                                          TDateTime prDataFim) const {
  return "delete from TOL_OKA_EMP_TREDZVARCFOP tol where tol.BDCODEMP = " + std::to_string(prEmpresa) +
         " and exists (select 1 from OKA_EMP_TREDZ r where r.BDCODEMP = tol.BDCODEMP and r.BDCHAVE = "
         "tol.BDCHAVECFOP and " + GetSQLSelecaoRedZ("r", prEmpresa, prDataIni, prDataFim) + ")";
}

std::string TProcessoRecontabilizacaoLancamento::GetSQLLeiturasRedZ(int prEmpresa, TDateTime prDataIni,
                                                                    TDateTime prDataFim) const {
  std::string wDeducoes;
  for (const char* c : {"BDVALCANCICMS", "BDVALDESCICMS", "BDNAOINCIDICMS", "BDSTICMS", "BDISENTASICMS",
                        "BDVALCANCISSQN", "BDVALDESCISSQN", "BDISSQN", "BDISENTASISS", "BDNAOINCIDISS"})
    wDeducoes += std::string(" - coalesce(r.") + c + ", 0)";
  return "select r.*, maq.BDNRMAQ, maq.BDSERIEMAQ, maq.BDESPECIE, maq.BDSERIE, coalesce(r.BDVALVENBRU, 0)" +
         wDeducoes +
         " as bdvlrVendLiq from OKA_EMP_TREDZ r left join OKA_BASE_TCADMAQMRC maq on (maq.BDCODEMP = r.BDCODEMP "
         "and maq.BDORDEMMAQ = r.BDORDEMMAQ) where " + GetSQLSelecaoRedZ("r", prEmpresa, prDataIni, prDataFim) +
         " order by r.BDDATAREDZ, r.BDCHAVE";
}

std::string TProcessoRecontabilizacaoLancamento::GetSQLGruposRedZ(int prEmpresa, TDateTime prDataIni,
                                                                  TDateTime prDataFim) const {
  std::string wSomas;
  for (const char* c : {"BDVLRCONTAB", "BDVLRICMS", "BDVLRST", "BDVLRPIS", "BDVLRCOFINS"})
    wSomas += std::string(", coalesce(sum(v.") + c + "), 0) as " + c;
  return "select r.BDCODEMP, r.BDCHAVE, (select coalesce(min(v2.BDORDEMVARCFOP), 0) from OKA_EMP_TREDZVARCFOP v2 "
         "where v2.BDCODEMP = r.BDCODEMP and v2.BDCHAVE = r.BDCHAVE) as BDORDEMVARCFOP, coalesce(v.BDCODNAT, 0) as "
         "BDCODNAT, coalesce(v.BDCONDPGTO, 0) as BDCONDPGTO, v.BDCODTER, coalesce(r.BDVALDESCICMS, 0) as "
         "BDVALDESCICMS" + wSomas +
         " from OKA_EMP_TREDZ r left join OKA_EMP_TREDZVARCFOP v on (v.BDCODEMP = r.BDCODEMP and v.BDCHAVE = "
         "r.BDCHAVE) where " + GetSQLSelecaoRedZ("r", prEmpresa, prDataIni, prDataFim) +
         " group by r.BDCODEMP, r.BDCHAVE, v.BDCODNAT, v.BDCONDPGTO, v.BDCODTER, r.BDVALDESCICMS"
         " order by 1, 2, 4, 5, 6";
}

void TProcessoRecontabilizacaoLancamento::ExecutaReducaoZ() {
  using namespace uProcRecontLancRedZ_;
  const int wEmp = Empresa();
  const TDateTime wIni = DataInicial(), wFim = DataFinal();
  FListaDelete.clear();
  FInconsistenciaEncontrada = false;
  FQtdInconsistenciasAntes = QtdInconsistencias();

  std::unique_ptr<TComponent> wDono(new TComponent(nullptr));
  FStatus = TfrStatusProcesso::createStatusProcess(wDono.get(), tspSingleProgressCancel);
  struct TFimTipo {
    TProcessoRecontabilizacaoLancamento* P;
    ~TFimTipo() {
      if (P->FStatus) P->FStatus->Finalize();
      P->FStatus = nullptr;
    }
  } wFimTipo{this};
  FStatus->setPrimaryStatusLabel("Carregando informações para contabilização da redução Z, aguarde...");
  // The filter's lines of the import screen are the per-CFOP lines here.
  FWhere.Troca("c470.BDCODNAT", "varcfop.BDCODNAT");

  std::unique_ptr<TContabilizaGrupoRedZ> wGrupos = CriaContabilizaGrupoRedZ(wDono.get());
  TSQLMGR* wLeituras = TSQLMGR::CreateMgr(wDono.get());
  TSQLMGR* wVarCFOP = TSQLMGR::CreateMgr(wDono.get());
  wLeituras->SetConexao(&Conexao());
  wVarCFOP->SetConexao(&Conexao());
  wLeituras->CommandText(GetSQLLeiturasRedZ(wEmp, wIni, wFim));
  wVarCFOP->CommandText(GetSQLGruposRedZ(wEmp, wIni, wFim));
  wGrupos->Prepara(wEmp, FInconsistencia);

  FStatus->setPrimaryStatusLabel("Validando a contabilização da redução z, aguarde...");
  wGrupos->SetValidando(true);
  const int wQtd = wLeituras->RecordCount();
  for (int wPassagem = 0; wPassagem < 2; ++wPassagem) {
    // The reading whose ICMS discount was already handed to a group.
    int wEmpDesc = 0, wChaveDesc = 0;
    int wNumero = 0;
    for (wLeituras->First(); !wLeituras->Eof(); wLeituras->Next()) {
      ++wNumero;
      if (wQtd > 0) FStatus->setPrimaryStatusProgress(wNumero * 100 / wQtd);
      const int wEmpLeitura = Inteiro(*wLeituras, "BDCODEMP"), wChave = Inteiro(*wLeituras, "BDCHAVE");
      const Currency wLiquida = Moeda(*wLeituras, "bdvlrVendLiq");
      const bool wContabiliza =
          wLiquida > Currency() ||
          (wLiquida == Currency() &&
           (Moeda(*wLeituras, "BDSTICMS") > Currency() || Moeda(*wLeituras, "BDNAOINCIDICMS") > Currency()));
      if (!wVarCFOP->SearchKey("BDCODEMP;BDCHAVE", {Variant(wEmpLeitura), Variant(wChave)})) continue;
      for (; !wVarCFOP->Eof() && Inteiro(*wVarCFOP, "BDCODEMP") == wEmpLeitura &&
             Inteiro(*wVarCFOP, "BDCHAVE") == wChave;
           wVarCFOP->Next()) {
        if (Inteiro(*wVarCFOP, "BDCODNAT") == 0 && wLiquida != Currency()) {
          if (wPassagem == 0)
            FInconsistencia->Add_Erro("Chave " + std::to_string(wChave) +
                                      " sem lançamento de varias cfops, por isso não será contabilizado, ajuste essa "
                                      "chave antes!");
          continue;
        }
        if (!wContabiliza) continue;
        TGrupoRecontabilizacaoRedZ g;
        g.CodEmp = wEmpLeitura;
        g.Chave = wChave;
        g.OrdemVarCFOP = Inteiro(*wVarCFOP, "BDORDEMVARCFOP");
        g.CodNat = Inteiro(*wVarCFOP, "BDCODNAT");
        g.CondPgto = Inteiro(*wVarCFOP, "BDCONDPGTO");
        g.CodTer = wVarCFOP->FieldByName("BDCODTER").AsVariant();
        g.ValDescICMS = Moeda(*wVarCFOP, "BDVALDESCICMS");
        g.VlrContab = Moeda(*wVarCFOP, "BDVLRCONTAB");
        g.VlrICMS = Moeda(*wVarCFOP, "BDVLRICMS");
        g.VlrST = Moeda(*wVarCFOP, "BDVLRST");
        g.VlrPIS = Moeda(*wVarCFOP, "BDVLRPIS");
        g.VlrCOFINS = Moeda(*wVarCFOP, "BDVLRCOFINS");
        // The reading's ICMS discount goes with its first accounted group only.
        if (wEmpLeitura == wEmpDesc && wChave == wChaveDesc) {
          g.DescontoRedz = Currency();
        } else {
          g.DescontoRedz = Moeda(*wLeituras, "BDVALDESCICMS");
          wEmpDesc = wEmpLeitura;
          wChaveDesc = wChave;
        }
        g.NECF = Inteiro(*wLeituras, "BDNRMAQ");
        g.CFIni = Inteiro(*wLeituras, "BDNUMCUPINI");
        g.CFFim = Inteiro(*wLeituras, "BDNUMCUPFIN");
        g.REZD = Inteiro(*wLeituras, "BDPOSCRZ");
        g.DataRedZ = wLeituras->FieldByName("BDDATAREDZ").AsDateTime();
        g.Especie = wLeituras->FieldByName("BDESPECIE").AsString();
        g.Serie = wLeituras->FieldByName("BDSERIE").AsString();
        wGrupos->ContabilizaGrupo(g);
      }
    }
    if (wPassagem == 0) {
      FimValidacao();
      FStatus->setPrimaryStatusLabel("Gerando a contabilização da redução z, aguarde...");
      wGrupos->SetValidando(false);
      if (FInconsistenciaEncontrada) break;
    }
  }

  if (FInconsistenciaEncontrada) {
    DlgInfOk(GetMensagemAbortado(tltReducaoZ));
    return;
  }
  FStatus->setPrimaryStatusLabel("Gravando a contabilização da redução z, aguarde...");
  FListaDelete.push_back(GetSQLDeletaVinculosRedZ(wEmp, wIni, wFim));
  wGrupos->Contabilizar(FListaDelete);
}

}  // namespace escrita
