// The import session of other-document entries (F100): the entries staged in their session table and
// flushed between documents, checked there as a row in memory is checked, keyed by the server and
// committed from the session (SP_COMMIT_IMP_DEMAIS_DOC) with the postings of their pre-accounting
// (kind 'DEM').

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "entries/accounting/uContabilizacaoTemp.h"
#include "entries/headers/SessaoImportacaoDocumentos.h"
#include "entries/headers/uLancamentoServicoTercDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TMOVDEMAISDOC_F100Sessao_ {

// The session table of the entries (its physical name) and the staging structure over it, which
// keeps every working column of the import's structure.
const char* const cCabecalhoSessaoDemDoc = "TMP_OKA_EMP_TMOVDEMDOCF100_TEMP";
const char* const cEstruturaSessaoDemDoc = "select first 0 S.* from TMP_OKA_EMP_TMOVDEMDOCF100_TEMP S";

// The on-line rows the session's accounting builds anew (postings, their links, account updates,
// cost-centre rows of the postings): never written from memory in session mode.
bool ContabilizacaoDaSessaoDemDoc(TDAOFactory* prOnLine) {
  static const char* const cTabelas[] = {"QNAB_EMPRESAS_TLAN", "TOL_OKA_EMP_TMOVDEMAISDOC", "TOL_UPDATE_CONTA",
                                         "QNAB_EMPRESAS_TLANCC"};
  for (const char* t : cTabelas)
    if (SameText(prOnLine->GetTableNamePhysicist(), t)) return true;
  return false;
}

// A column of a row read by SQL as trimmed text ("" when null).
std::string TextoDemDoc(const Variant& v) { return v.IsNull() ? std::string() : Trim(v.AsString()); }

}  // namespace uOKA_EMP_TMOVDEMAISDOC_F100Sessao_

using namespace uOKA_EMP_TMOVDEMAISDOC_F100Sessao_;

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::ConfiguraSessao(int prPacote) {
  ConfiguraHugeFileForTpIntegracao(prPacote);
  // The session table by its physical name: the statements that name it (the review's count of
  // staged rows, its clean-up) are not translated.
  FTableName = cCabecalhoSessaoDemDoc;
  SetSessaoImp(GetSessaoHugeFile());
  if (FTypePost == tpIntegracao) CommandText(cEstruturaSessaoDemDoc);
  sessao_documentos::ColocaDescendentesNaSessao(this, "DEM", GetSessaoImp());
}

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::DescarregaSessao() {
  if (!FHugeFileForTpIntegracao) return;
  const std::vector<TDAOFactory*> wFilhos = sessao_documentos::DescendentesNaSessao(this);
  // The packet goes to the session in one unit of work: a header the database refuses leaves
  // nothing of it there, every row still pending for the next attempt.
  std::vector<TDAOFactory*> wPacote = wFilhos;
  wPacote.push_back(this);
  TDAOFactory::CommitRetanningJuntos(wPacote);
  for (TDAOFactory* f : wFilhos) f->pLimparDao();
  // The postings of the rows written are the session's accounting's, never memory's.
  for (TDAOFactory* o : FListaDAOOnLine)
    if (o && ContabilizacaoDaSessaoDemDoc(o)) o->pLimparDao();
  pLimparDao();
}

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::ChaveiaSessao() {
  if (!FHugeFileForTpIntegracao) return;
  sessao_documentos::ChaveiaSessao(this, GetSessaoImp(), cCabecalhoSessaoDemDoc, "SP_CHAVEIA_SESSAO_DEMAIS_DOC",
                                   "lançamentos de demais documentos", [](int prEmp, int prQtd) {
                                     return GetChaveDemaisDocumentos_Integracao(prEmp, 0, prQtd);
                                   });
}

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TMOVDEMAISDOC_F100::GetInconsistenciaHugeFile(prLista);
  if (!FHugeFileForTpIntegracao || GetSessaoImp() <= 0) return;
  // The packet still in memory goes to the session first: the check reads the session table.
  DescarregaSessao();
  const int S = GetSessaoImp();
  // The staged rows name their participant by its document: those registered by now take their code
  // here (as at the commit), so that the checks below see the code a row in memory holds.
  {
    std::vector<std::string> wVinculo;
    sessao_documentos::VinculaParticipantesSessao(cCabecalhoSessaoDemDoc, S, wVinculo);
    for (const std::string& v : wVinculo) Conexao().ExecSQL(v);
  }
  // The staged entries like a stored one of the company (same date, number, participant and both
  // CSTs), as the duplicate check of a row in memory finds them.
  std::set<std::pair<int, int>> wDuplicados;
  {
    TTextoSQL d("SELECT DISTINCT TMP.BDCODEMP, TMP.BDCHAVE FROM TMP_OKA_EMP_TMOVDEMDOCF100_TEMP TMP JOIN "
                "OKA_EMP_TMOVDEMAISDOC_F100 MOV ON (TMP.BDCODEMP = MOV.BDCODEMP AND TMP.BDDT_OPER = MOV.BDDT_OPER "
                "AND COALESCE(TMP.BDNUMDOC, 0) = COALESCE(MOV.BDNUMDOC, 0) AND COALESCE(TMP.BDCODTER, 0) = "
                "COALESCE(MOV.BDCODTER, 0) AND COALESCE(TMP.BDCODCSTPIS, 0) = COALESCE(MOV.BDCODCSTPIS, 0) AND "
                "COALESCE(TMP.BDCODCSTCOF, 0) = COALESCE(MOV.BDCODCSTCOF, 0)) WHERE TMP.BDSESSAO = ");
    d << S;
    for (const auto& l : Conexao().ConsultaSQL(d.Texto())) wDuplicados.insert({l[0].AsInteger(), l[1].AsInteger()});
  }
  CarregaProdutosInconsistentes();
  // The rows with any message get no accounting, as a row in memory gets none.
  std::set<std::pair<int, int>> wComMensagem;
  std::vector<std::string> wTags;
  TTextoSQL q("SELECT H.BDCODEMP, H.BDCHAVE, H.BDNUMDOC, H.BDDT_OPER, H.BDCODTER, H.BDCODCSTPIS, H.BDCODCSTCOF, "
              "COALESCE(H.BDCODPROD, 0), COALESCE(H.BDCODTIPODOC, 0), COALESCE(H.BDIND_OPER, 0), "
              "COALESCE(H.BDIND_ORIG_CRED, 0), COALESCE(H.BDNAT_BC_CRED, 0), H.BDINCON, H.BDVL_OPER, H.BDCONDPGTO, "
              "COALESCE(TRIM(H.BDCNPJ), '') FROM TMP_OKA_EMP_TMOVDEMDOCF100_TEMP H WHERE H.BDSESSAO = ");
  q << S << " ORDER BY H.BDCODEMP, H.BDCHAVE";
  LiberaBloqueadosSessao();
  // The period locks are read once for the whole check, not once per staged row.
  TBloqueioLancamento_KVT::TLote wLote(*GetBloqueio());
  for (const auto& l : Conexao().ConsultaSQL(q.Texto())) {
    const int wEmp = l[0].AsInteger(), wChave = l[1].AsInteger();
    const TListaPK wPK{{"BDCODEMP", l[0]}, {"BDCHAVE", l[1]}};
    const std::string K = QuotedStr(std::to_string(wChave));
    const std::string wNumDoc = TextoDemDoc(l[2]);
    const TDateTime wData = l[3].IsNull() ? TDateTime() : l[3].AsDateTime();
    const int wCodTer = l[4].IsNull() ? 0 : static_cast<int>(l[4].AsInt64Def());
    const int wAntes = prLista ? prLista->Count() : 0;
    auto wAtencao = [&](const std::string& prTexto, TCategoriaInconsistencia prCodigo = ciNenhum) {
      if (prLista) prLista->Add_Atencao(prTexto, false, &wPK, prCodigo);
      wComMensagem.insert({wEmp, wChave});
    };
    // Period lock and participant (the header's common checks).
    if (GetBloqueio()->Execute(wEmp, GetProcessoBloqueioLanc(), wData, wData)) {
      wAtencao(MensagemBloqueioPeriodo(wChave));
      RetemBloqueadoSessao(wEmp, wChave);
    }
    if (wCodTer > 0 && fParticipanteInconsistente(wCodTer))
      wAtencao("Lançamento - chave " + K + ": participante não existente na base ou inconsistente!");
    if (wDuplicados.count({wEmp, wChave}))
      wAtencao("Lançamento de demais documentos existente - Documento " + wNumDoc + ", Data operação " +
                   (wData.IsEmpty() ? std::string() : FormatDateTime("dd/mm/yyyy", wData)) + ", Participante " +
                   TextoDemDoc(l[4]) + ", PIS " + TextoDemDoc(l[5]) + ", Cofins " + TextoDemDoc(l[6]) + ".",
               ciRegistroDuplicado);
    const int wCodProd = static_cast<int>(l[7].AsInt64Def());
    if (wCodProd != 0 && FProdutosInconsistentes.count(wCodProd))
      wAtencao("Lançamento - Chave " + K + ", Documento " + wNumDoc +
               " - produto não existente na base ou inconsistente!");
    const std::string wPrefixo = "Lançamento demais documentos - Chave " + K + ", Documento " + wNumDoc;
    const int wOper = static_cast<int>(l[9].AsInt64Def());
    if (l[8].AsInt64Def() == 0) wAtencao(wPrefixo + ": Código do tipo documento não cadastrado!");
    if (l[5].AsInt64Def() == 0) wAtencao(wPrefixo + ": Código do PIS não informado.");
    if (l[6].AsInt64Def() == 0) wAtencao(wPrefixo + ": Código do Cofins não informado.");
    // A participant new in the file (staged with it) is named by its document only.
    if (wOper == 1 && wCodTer < 1 && TextoDemDoc(l[15]).empty()) wAtencao(wPrefixo + ": Participante obrigatório para essa operação.");
    if (wOper == 1 && l[10].AsInt64Def() < 1) wAtencao(wPrefixo + ": Origem de crédito obrigatório para essa operação.");
    if (wOper == 1 && l[11].AsInt64Def() < 1)
      wAtencao(wPrefixo + ": Natureza da base de crédito obrigatória para essa operação.");
    if (wOper == 0) wAtencao(wPrefixo + ": Tipo operação não informado.");
    const std::string wIncon = TextoDemDoc(l[12]);
    const std::string wPrefixoChave = "Lançamento demais documentos - Chave " + K;
    if (wIncon == "1")
      wAtencao(wPrefixoChave +
               ", sem participante informado e com valores de factoring, para vinculo de valores no lançamento, "
               "necessário ter o participante conforme contrato!");
    else if (wIncon == "2")
      wAtencao(wPrefixoChave +
               ", Lançamento com valores de factoring sem contrato vinculado, deve existir contrato com mesmo "
               "participante, data de validade e movimento!");
    if (prLista && prLista->Count() != wAntes) continue;
    // The tags of the history complement of the entry's postings, as its on-line pass gives them.
    const int wCond = l[14].IsNull() ? -1 : static_cast<int>(l[14].AsInt64Def());
    static const char* const cCondicao[] = {"Vista", "Prazo", "Outras"};
    const int wRef = GetRefMicro();
    const int wNumMes = wRef % 100;
    std::string wNome, wApelido;
    if (wCodTer > 0) {
      TTextoSQL t("select BDNOMETER, BDAPELIDOTER from vw_tterceiro where bdcodter = ");
      t << wCodTer;
      const auto wTer = Conexao().ConsultaSQL(t.Texto());
      if (!wTer.empty()) {
        wNome = wTer[0][0].AsStringDef();
        wApelido = wTer[0][1].AsStringDef();
      }
    }
    const std::pair<const char*, std::string> wValores[] = {
        {"*VLRNF", FormatFloat("#,##0.00", l[13].IsNull() ? Currency() : l[13].AsCurrency())},
        {"*CHAVENF", std::to_string(wChave)},
        {"*NRDOC", wNumDoc == "0" ? std::string() : wNumDoc},
        {"*DATAEMISSAO", wData.IsEmpty() ? std::string() : FormatDateTime("dd/mm/yyyy", wData)},
        {"*CONDICAO", wCond >= 0 && wCond <= 2 ? cCondicao[wCond] : ""},
        {"*REF", wData.IsEmpty() ? std::string() : FormatDateTime("mm/yyyy", wData)},
        {"*MES", (wNumMes < 10 ? "0" : "") + std::to_string(wNumMes)},
        {"*ANO", std::to_string(wRef / 100)},
        {"*NOMPARTDDOC", wNome},
        {"*APEPARTDDOC", wApelido},
        {"*CODTER", wCodTer > 0 ? std::to_string(wCodTer) : std::string()}};
    for (const auto& [wTag, wValor] : wValores) {
      TTextoSQL i("INSERT INTO TMP_TLANC_COMPL_HIST_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDTAG, BDVALOR) VALUES (");
      i << S << ", " << wEmp << ", " << wChave << ", ";
      i.Literal(wTag) << ", ";
      i.Literal(wValor.substr(0, 250)) << ")";
      wTags.push_back(i.Texto());
    }
  }
  // Payments to self-employed workers of the rows without messages: their payroll services and
  // links, as the check of a row in memory stages them; those whose payroll does the accounting post
  // nothing here.
  std::set<std::pair<int, int>> wPelaFolha;
  GeraAutoFolhaSessao(wComMensagem, wPelaFolha);
  const auto wEmpresas = sessao_documentos::EmpresasSessao(Conexao(), "TMP_OKA_EMP_TMOVDEMDOCF100_TEMP", S);
  if (!wEmpresas.Primeira) return;
  // The pre-accounting procedures take the whole session under one company's settings.
  if (wEmpresas.Outra) {
    if (prLista)
      prLista->Add_Erro("Lançamentos de demais documentos de mais de uma empresa na mesma importação: contabilização "
                        "não gerada.");
    return;
  }
  const int wEmp = *wEmpresas.Primeira;
  // A check run again builds the rows anew.
  std::vector<std::string> wScript{"DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = " + std::to_string(S),
                                   "DELETE FROM TMP_TLANC_COMPL_HIST_TEMP WHERE BDSESSAO = " + std::to_string(S)};
  wScript.insert(wScript.end(), wTags.begin(), wTags.end());
  // The company's latest posting parameters gate the accounting (each entry takes those of its
  // operation date in the procedure).
  TTextoSQL p("SELECT FIRST 1 P.BDCODPLANOONLINE, COALESCE(P.BDFORMATRIBUTACAOEMP, 0) FROM OKA_EMP_TPARLANCAMENTOS P "
              "WHERE P.BDCODEMP = ");
  p << wEmp << " ORDER BY P.BDREFERENCIA DESC";
  const auto wPar = Conexao().ConsultaSQL(p.Texto());
  const int wPlano = wPar.empty() || wPar[0][0].IsNull() ? 0 : static_cast<int>(wPar[0][0].AsInt64Def());
  if (wPlano > 0) {
    TTextoSQL c("EXECUTE PROCEDURE SP_CRIA_PRE_CONTABILIZACAO (");
    c << S << ", " << wPlano << ", 0, 0, 'DEM', 0, " << wPar[0][1].AsInt64Def() << ")";
    wScript.push_back(c.Texto());
    // Rows with a message post nothing, nor those the payroll accounts.
    std::set<std::pair<int, int>> wSemPostagens = wComMensagem;
    wSemPostagens.insert(wPelaFolha.begin(), wPelaFolha.end());
    for (const auto& [e, k] : wSemPostagens) {
      TTextoSQL x("DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP WHERE BDSESSAO = ");
      x << S << " AND BDCODEMP = " << e << " AND BDCHAVE = " << k;
      wScript.push_back(x.Texto());
    }
  }
  // The tags are read by the pre-accounting only.
  wScript.push_back("DELETE FROM TMP_TLANC_COMPL_HIST_TEMP WHERE BDSESSAO = " + std::to_string(S));
  auto wEmpresa = std::make_unique<TEdit_Codigo_Search_KVT>(nullptr);
  wEmpresa->SetValor(wEmp);
  TContabilizacaoTemp::ValidaContasTemp(wScript, "DEM", this, S, wEmpresa.get(), prLista, 0, false);
  if (!prLista || wPlano <= 0) return;
  // The accounts the configuration lacks, as the on-line pass reports them.
  TTextoSQL f("SELECT P.CHAVE, P.FORMULA, IIF(P.FAMILIA = 'V' AND COALESCE(P.DEBITO, 0) <= 0 AND "
              "COALESCE(P.CREDITO, 0) <= 0, 1, 0) FROM SP_PRE_CONTAB_POSTAGENS_DEM(");
  f << wPlano << ", " << S << ", 0, 0) P WHERE P.AVISA = 1";
  for (const auto& l : Conexao().ConsultaSQL(f.Texto())) {
    if (wComMensagem.count({wEmp, l[0].AsInteger()}) || wPelaFolha.count({wEmp, l[0].AsInteger()})) continue;
    prLista->Add_Erro_Contabil("Lançamento demais documentos - Chave: " + l[0].AsString() + " - Conta(s) da fórmula " +
                                   TextoDemDoc(l[1]) + " não informada(s) para configuração do plano on-line da empresa",
                               wPlano, GetClassificacaoIntegracao());
    // Without any account of its value the entry's accounting stops there.
    if (l[2].AsInt64Def() == 1)
      prLista->Add_Erro_Contabil("TfrLancamentoDemaisDocumentos: nenhuma conta de débito ou crédito configurada para "
                                 "a contabilização.",
                                 0, "");
  }
}

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::GeraAutoFolhaSessao(const std::set<std::pair<int, int>>& prComMensagem,
                                                         std::set<std::pair<int, int>>& prPelaFolha) {
  folha::TLancamentoServico* wServicos = FLancamentoServicoTerc;
  TTOL_OKA_EMP_TF100AUTOFOLHAMGR* wVinculos = FTOL_OKA_EMP_TF100AUTOFOLHA;
  if (!wServicos || !wVinculos) return;
  // A check run again stages them anew.
  wServicos->pLimparDao();
  wVinculos->pLimparDao();
  const int S = GetSessaoImp();
  TTextoSQL q("SELECT S.* FROM TMP_OKA_EMP_TMOVDEMDOCF100_TEMP S WHERE S.BDSESSAO = ");
  q << S << " AND S.BDIND_OPER = 1 AND (UPPER(TRIM(S.BDAUTONOMO)) = 'TRUE' OR UPPER(TRIM(S.BDCONTABAUTOFOLHA)) = "
           "'TRUE') ORDER BY S.BDCODEMP, S.BDCHAVE";
  if (Conexao().ValorSQL("SELECT COUNT(*) FROM (" + q.Texto() + ")").AsInt64Def() == 0) return;
  // The rows read back into a working manager of the same kind, which stages into this one's
  // managers of payroll services and links.
  auto wDono = std::make_unique<TComponent>(nullptr);
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* wLinhas = CreateMgr(wDono.get(), false, true);
  wLinhas->SetConexao(&Conexao());
  wLinhas->CommandText(q.Texto());
  wLinhas->SetLancamentoServicoTerc(wServicos);
  wLinhas->SetTOL_OKA_EMP_TF100AUTOFOLHA(wVinculos);
  for (wLinhas->First(); !wLinhas->Eof(); wLinhas->Next()) {
    const std::pair<int, int> wDoc{wLinhas->GetCODEMP(), wLinhas->GetCHAVE()};
    if (prComMensagem.count(wDoc)) continue;
    const int wAntes = wVinculos->RecordCount();
    wLinhas->GeraAutoFolhaImportacao();
    // The link names the entry by its staged key until the server's keys are known.
    if (wVinculos->RecordCount() != wAntes) {
      TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVDEMDOCF100_TEMP SET BDCHAVESEQ = BDCHAVE WHERE BDSESSAO = ");
      u << S << " AND BDCODEMP = " << wDoc.first << " AND BDCHAVE = " << wDoc.second;
      Conexao().ExecSQL(u.Texto());
    }
    if (wLinhas->ContabilizadoPelaFolha()) prPelaFolha.insert(wDoc);
  }
  wLinhas->SetLancamentoServicoTerc(nullptr);
  wLinhas->SetTOL_OKA_EMP_TF100AUTOFOLHA(nullptr);
}

void TOKA_EMP_TMOVDEMAISDOC_F100MGR::ChaveiaAutoFolhaSessao() {
  TDAOFactory* V = FTOL_OKA_EMP_TF100AUTOFOLHA;
  if (!V || !V->Active() || V->IsEmpty()) return;
  TTextoSQL k("SELECT BDCODEMP, BDCHAVESEQ, BDCHAVE FROM TMP_OKA_EMP_TMOVDEMDOCF100_TEMP WHERE BDSESSAO = ");
  k << GetSessaoImp() << " AND BDCHAVESEQ IS NOT NULL AND BDCHAVESEQ <> BDCHAVE";
  const auto wNovas = Conexao().ConsultaSQL(k.Texto());
  // Through negative keys, so that a new key equal to another link's old one is not taken twice.
  auto wTroca = [&](int prEmp, int prDe, int prPara) {
    while (V->SearchKey("BDCODEMP;BDCHAVEYK", {Variant(prEmp), Variant(prDe)})) {
      V->Edit();
      V->FN("BDCHAVEYK").SetAsInteger(prPara);
      V->Post();
    }
  };
  for (const auto& l : wNovas) wTroca(l[0].AsInteger(), l[1].AsInteger(), -l[2].AsInteger());
  for (const auto& l : wNovas) wTroca(l[0].AsInteger(), -l[2].AsInteger(), l[2].AsInteger());
}

std::vector<std::string> TOKA_EMP_TMOVDEMAISDOC_F100MGR::GetScriptGravacao() {
  const std::string S = std::to_string(GetSessaoImp());
  std::vector<std::string> wScript;
  sessao_documentos::VinculaParticipantesSessao(cCabecalhoSessaoDemDoc, GetSessaoImp(), wScript);
  wScript.push_back("EXECUTE PROCEDURE SP_COMMIT_IMP_DEMAIS_DOC(" + S + ", " +
                    (GetMantemInconsistentesNaSessao() ? "1" : "0") + ")");
  sessao_documentos::ContabilizaSessao(this, GetSessaoImp(), "DEM", wScript);
  return wScript;
}

bool TOKA_EMP_TMOVDEMAISDOC_F100MGR::GravaTemporarioNaBase() {
  FErroGravacao.clear();
  if (!FHugeFileForTpIntegracao) return TOKA_EMP_TMOVDEMAISDOC_F100::GravaTemporarioNaBase();
  // Rows of a child or of an on-line manager the commit does not copy (withholdings, factoring,
  // cost-centre lines) would be lost: the confirmation is refused, nothing written.
  std::string wRetidos;
  auto wRetido = [&](TDAOFactory* f) {
    wRetidos += (wRetidos.empty() ? "" : ", ") + f->GetTableNamePhysicist();
  };
  TDAOFactory* wServicos = GetDAOOnline(cOnlineServicoTerc);
  TDAOFactory* wVinculos = GetDAOOnline(cOnlineAutoFolha);
  for (TDAOFactory* o : FListaDAOOnLine)
    if (o && o != wServicos && o != wVinculos && !ContabilizacaoDaSessaoDemDoc(o) && o->GetQtdPendentes() > 0)
      wRetido(o);
  std::function<void(TDAOFactory*)> wFilhos = [&](TDAOFactory* prPai) {
    for (TDAOFactory* f : prPai->GetAggregates()) {
      if (!f || !f->GetPostAggregate() || f->GetTypePost() == tpFirst0) continue;
      if (!f->GetHugeFileForTpIntegracao() && f->GetQtdPendentes() > 0) wRetido(f);
      wFilhos(f);
    }
  };
  wFilhos(this);
  if (!wRetidos.empty()) {
    FErroGravacao = "registros de " + wRetidos +
                    " não são guardados na sessão da importação dos lançamentos de demais documentos; nada foi gravado.";
    return false;
  }
  // The last packet, then the server's keys for the new entries.
  DescarregaSessao();
  ChaveiaSessao();
  ChaveiaAutoFolhaSessao();
  // The script runs in one transaction, rolled back whole on failure: reported instead of success.
  if (!Executa_ScriptGravacao(GetScriptGravacao())) return false;
  // The payroll services of the entries stored and their links, in the review's transaction.
  for (TDAOFactory* o : {wServicos, wVinculos})
    if (o && o->GetQtdPendentes() > 0) o->CommitRetanning();
  return true;
}

}  // namespace escrita
