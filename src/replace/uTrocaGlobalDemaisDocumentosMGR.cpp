// The global replace of other documents (F100): statements of the F100 pairs, the complement of the
// settlements' postings and the documents posted again.

#include "replace/uTrocaGlobalDemaisDocumentosMGR.h"

#include <cctype>
#include <memory>
#include <tuple>
#include <utility>

#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "entries/installments/uMovParDemDocDBMGR.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Plano_PagamentoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uTrocaGlobalDemaisDocumentosMGR_ {

// The digits of a participant's CNPJ/CPF column, formatted or not.
std::string DigitosDocumento(const std::string& prColuna) {
  return "char_length(replace(replace(replace(replace(coalesce(" + prColuna + ", ''), '.', ''), '/', ''), '-', ''), ' ', ''))";
}

bool LetraOuDigito(unsigned char c) { return std::isalnum(c) || c >= 0x80; }

// prTexto with every whole-word occurrence of prVelho (not inside a longer word) replaced by prNovo.
std::string TrocaPalavra(const std::string& prTexto, const std::string& prVelho, const std::string& prNovo) {
  if (prVelho.empty()) return prTexto;
  std::string w;
  size_t i = 0;
  while (i < prTexto.size()) {
    const size_t p = prTexto.find(prVelho, i);
    if (p == std::string::npos) break;
    const bool wInicio = p == 0 || !LetraOuDigito(static_cast<unsigned char>(prTexto[p - 1]));
    const size_t f = p + prVelho.size();
    const bool wFim = f >= prTexto.size() || !LetraOuDigito(static_cast<unsigned char>(prTexto[f]));
    if (wInicio && wFim) {
      w += prTexto.substr(i, p - i) + prNovo;
    } else {
      w += prTexto.substr(i, f - i);
    }
    i = f;
  }
  return w + prTexto.substr(i);
}

}  // namespace uTrocaGlobalDemaisDocumentosMGR_

using namespace uTrocaGlobalDemaisDocumentosMGR_;

TTrocaGlobalDemaisDocumentosMGR* TTrocaGlobalDemaisDocumentosMGR::CreateMgr(TComponent* prOwner,
                                                                           TTipoLancamentoYKTroca prTipo) {
  auto* w = CriaDAO<TTrocaGlobalDemaisDocumentosMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
  w->SetTipoLancamento(prTipo);
  return w;
}

// ---- filter

std::string TTrocaGlobalDemaisDocumentosMGR::GetCondicaoProduto() {
  const std::string n = CodigoTroca(FNCMPROD);
  if (n.empty() || n == "0") return {};
  const std::string p = CodigoTroca(FCODPROD);
  return "BDCODPROD in (select bdcodprod from TCADPRO_VINC where bdcodemp = " + std::to_string(FEmpresa) +
         (p.empty() ? std::string() : " and (BDCODPROD = " + p + ")") + " and BDNCMPROD = " + n + ")";
}

std::string TTrocaGlobalDemaisDocumentosMGR::GetCondicoesSQLCabecalho(TTipoCampoAlterandoTroca prTipoCampo,
                                                                     const std::string& prAlias,
                                                                     bool prIgnoraProdutos) {
  std::string w = TTroca_Global_lancamento_Padrao_YKMGR::GetCondicoesSQLCabecalho(prTipoCampo, prAlias, prIgnoraProdutos);
  const std::string p = prAlias.empty() ? std::string() : prAlias + ".";
  if (const std::string o = CodigoTroca(FIND_OPER); !o.empty()) w = GetCondicaoAnd(w, p + "BDIND_OPER = " + o);
  if (const std::string c = CodigoTroca(FCODPROD); !c.empty()) w = GetCondicaoAnd(w, p + "BDCODPROD = " + c);
  if (const std::string c = GetCondicaoProduto(); !c.empty()) w = GetCondicaoAnd(w, p + c);
  return w;
}

// ---- preparation

bool TTrocaGlobalDemaisDocumentosMGR::DeveRecontabilizar() const {
  const bool wParticipante = FParticipante.Pedido() && CodigoTroca(FParticipante.Para) != "" &&
                             CodigoTroca(FParticipante.Para) != "0";
  return wParticipante || FSCP.Pedido() || AlteraCondicaoPagamento() || FCodRecIR.Pedido() || FReceitaPIS.Pedido() || FReceitaCOFINS.Pedido() ||
         FReceitaCSLL.Pedido() || GetDeveContabilizarPR();
}

void TTrocaGlobalDemaisDocumentosMGR::BeforeExecute() {
  FPlano = 0;
  TTroca_Global_lancamento_Padrao_YKMGR::BeforeExecute();
  if (FQtdSelecionados == 0) return;
  if (const std::string r = Recusa(); !r.empty()) SetInconsistencias(r, std::string());
}

std::string TTrocaGlobalDemaisDocumentosMGR::Recusa() {
  // What the other documents' replace does not carry is refused before anything is built.
  if (FReceitaINSS.Pedido()) return "Troca global recusada: o INSS não é trocado nos demais documentos.";
  const std::string wPara = CodigoTroca(FParticipante.Para);
  if (FParticipante.Pedido() && !wPara.empty() && wPara != "0") {
    const auto r = Conexao().ConsultaSQL("select count(*) from TTERCEIRO where BDCODTER = " + wPara);
    if (r.empty() || r[0][0].AsInt64Def() == 0) return "Participante " + wPara + " não cadastrado. Cadastre-o antes da troca.";
  }
  return {};
}

// ---- statements

std::string TTrocaGlobalDemaisDocumentosMGR::CondicaoParticipante(const std::string& prColuna) const {
  if (FParticipantePJPF == 1 || FParticipantePJPF == 2)
    return prColuna + " IN (select TER.BDCODTER from TTERCEIRO TER where " + DigitosDocumento("TER.BDCGCTER") + " = " +
           (FParticipantePJPF == 1 ? "14" : "11") + ")";
  return GetCondCampoInt(prColuna, CodigoTroca(FParticipante.De));
}

void TTrocaGlobalDemaisDocumentosMGR::AddScriptUpdate() {
  try {
    // The complement names are read before the participants change.
    const std::string wPara = CodigoTroca(FParticipante.Para);
    if (FParticipante.Pedido() && !wPara.empty() && wPara != "0") MontaScriptContabParcelas();
    TTroca_Global_lancamento_Padrao_YKMGR::AddScriptUpdate();
    ScriptF100();
  } catch (const Exception& e) {
    SetInconsistencias(e.Message(), std::string());
  }
}

void TTrocaGlobalDemaisDocumentosMGR::ScriptF100() {
  const std::string e = std::to_string(FEmpresa);
  const std::string wMov = GetTabelaMovimento();
  const std::string wChave = GetWhereChaveBetween("", "BDCHAVE", true);
  const std::string wFiltro = GetCondicoesSQLCabecalho(tcaNenhum, "", false);
  const std::string wOnde = "(BDCODEMP = " + e + ") AND " + wChave + "(bdchave in (select BDCHAVE FROM " + wMov +
                            " WHERE " + wFiltro + "))";
  auto wDe = [](const TParTroca& prPar, const char* prCampo) {
    return Trim(prPar.De).empty() ? std::string() : NumeroExigido(prPar.De, prCampo);
  };
  auto wPara = [](const TParTroca& prPar, const char* prCampo) {
    return Trim(prPar.Para).empty() ? std::string(" NULL ") : GetIntNull(NumeroExigido(prPar.Para, prCampo));
  };
  // A column of the documents: prColuna set to para where it holds de.
  auto wColuna = [&](const char* prColuna, const TParTroca& prPar, const char* prCampo) {
    if (!prPar.Pedido()) return;
    FScriptUpdate.push_back("UPDATE " + wMov + " SET " + prColuna + " = " + wPara(prPar, prCampo) + " WHERE " +
                            GetCondCampoInt(prColuna, wDe(prPar, prCampo)) + " AND " + wChave + wFiltro);
  };
  // 1. The account, with the company's chart.
  if (FConta.Pedido()) {
    if (Trim(FConta.Para).empty()) throw Exception("Troca global recusada: informe a conta que substitui a atual.");
    if (FPlano == 0) FPlano = PlanoContasEmpresa();
    if (FPlano <= 0)
      throw Exception("Troca global recusada: a empresa não tem plano de contas no período; informe-o no cadastro da "
                      "empresa.");
    const std::string d = wDe(FConta, "conta");
    FScriptUpdate.push_back("UPDATE " + wMov + " SET BDCODTPLA = " + NumeroExigido(FConta.Para, "conta") +
                            ", BDCODPLAPADRAO = " + std::to_string(FPlano) + " WHERE " + GetCondCampoInt("BDCODTPLA", d) +
                            (d.empty() || d == "0" ? std::string() : " and BDCODPLAPADRAO = " + std::to_string(FPlano)) +
                            " AND " + wOnde);
  }
  // 2. The IR receipt code of the withholding row.
  if (FCodRecIR.Pedido())
    FScriptUpdate.push_back("UPDATE " + GetTabelaMovimentoRet() + " SET BDCODRECIR = " +
                            wPara(FCodRecIR, "código de receita do IR") + " WHERE " +
                            GetCondCampoInt("BDCODRECIR", wDe(FCodRecIR, "código de receita do IR")) + " AND " + wOnde);
  // 3 to 5.
  wColuna("BDNAT_BC_CRED", FNatBCCred, "natureza da base de crédito");
  wColuna("BDIND_ORIG_CRED", FIndOrigCred, "origem do crédito");
  wColuna("BDCodNatRec", FCodNatRec, "natureza da receita");
  // 6. The currency of the documents on credit; a document of a period whose exchange variation was
  // already run is told (the run goes on).
  if (FMoeda.Pedido() && !CodigoTroca(FMoeda.Para).empty() && CodigoTroca(FMoeda.Para) != "0") {
    const std::string wPara6 = NumeroExigido(FMoeda.Para, "moeda");
    const std::string wOnde6 = GetCondCampoInt("BDCODMOEDAS", wDe(FMoeda, "moeda")) + " AND BDCONDPGTO = 1 AND " +
                               wChave + wFiltro;
    const auto r = Conexao().ConsultaSQL(
        "select first 1 mov.BDCODEMP, mov.bdchave from " + wMov + " mov where " +
        wOnde6 +
        " and exists (select first 1 V.BDCODEMP from QNAB_EMP_TVARCAMBIAL V where V.BDCODEMP = mov.bdcodemp and "
        "V.BDDATAINI <= mov.bdDT_OPER and V.BDDATAFIN >= mov.bdDT_OPER) order by mov.bdchave");
    if (!r.empty())
      FInconsistencia->Add_Informativo("Lançamento de demais documentos - chave \"" + std::to_string(r[0][1].AsInt64Def()) +
                                       "\": Já existe processo de Variação Cambial para este período, deverá acessar o "
                                       "módulo Contábil e refazer o mesmo (Menu: Processos / Variação Cambial).");
    FScriptUpdate.push_back("UPDATE " + wMov + " SET BDCODMOEDAS = " + wPara6 + " WHERE " + wOnde6);
  }
  // 7, 8. The CSTs (no para, or 0: NULL).
  for (const auto& [wCol, wPar, wPIS] : {std::tuple<const char*, const TParTroca*, bool>{"BDCODCSTCOF", &FCSTCOFINSF100, false},
                                         std::tuple<const char*, const TParTroca*, bool>{"BDCODCSTPIS", &FCSTPISF100, true}}) {
    if (!wPar->Pedido()) continue;
    const std::string d = Trim(wPar->De).empty() ? std::string() : std::to_string(CodigoCST(wPIS, wPar->De));
    const std::string p = Trim(wPar->Para).empty() || CodigoTroca(wPar->Para) == "0"
                              ? std::string(" NULL ")
                              : std::to_string(CodigoCST(wPIS, wPar->Para));
    FScriptUpdate.push_back("UPDATE " + wMov + " SET " + wCol + " = " + p + " WHERE " + GetCondCampoInt(wCol, d) +
                            " AND " + wChave + wFiltro);
  }
  // 9, 10.
  wColuna("BDCODTPCC", FTipoCC, "tipo de centro de custo");
  wColuna("BDCODPROD", FProdutoF100, "produto");
  // 11. The SCP with its reference; a para SCP without a registry row is not written.
  if (FSCP.Pedido()) {
    const std::string wPara11 = Trim(FSCP.Para).empty() ? std::string() : NumeroExigido(FSCP.Para, "SCP");
    std::string wSet = "BDCODSCP = NULL, BDREFSOC = NULL";
    std::string wLimite;
    bool wEscreve = true;
    if (!wPara11.empty() && wPara11 != "0") {
      int wRef = 0;
      TDateTime wFim;
      wEscreve = GetReferenciaSCP(wPara11, wRef, wFim);
      if (wEscreve) {
        wSet = "BDCODSCP = " + wPara11 + ", BDREFSOC = " + std::to_string(wRef);
        if (!wFim.IsEmpty() && wFim.Value < FDataFim.Value) {
          TTextoSQL d;
          d.Data(wFim);
          wLimite = " AND BDDT_OPER <= " + d.Texto();
        }
      }
    }
    if (wEscreve)
      FScriptUpdate.push_back("UPDATE " + wMov + " SET " + wSet + " WHERE " +
                              GetCondCampoInt("BDCODSCP", wDe(FSCP, "SCP")) + " AND " + wChave + wFiltro + wLimite);
  }
  // 12. The participant. The stored documents whose participant changes get the company's automatic
  // cost-centre plan again, as a save of each with its new participant applies it: their keys are
  // taken before the change, the plan runs after it.
  const std::string wParaTer = CodigoTroca(FParticipante.Para);
  if (FParticipante.Pedido() && !wParaTer.empty() && wParaTer != "0") {
    const bool wPlanoCC = wMov == "OKA_EMP_TMOVDEMAISDOC_F100";
    if (wPlanoCC)
      FScriptUpdate.push_back("INSERT INTO TMP_OKA_EMP_TPLANOCCAUTO_CHAVES (BDCODEMP, BDCHAVE, BDORDEM) "
                              "SELECT BDCODEMP, BDCHAVE, 0 FROM " + wMov + " WHERE " + CondicaoParticipante("BDCODTER") +
                              " AND BDCODTER <> " + wParaTer + " AND " + wChave + wFiltro);
    FScriptUpdate.push_back("UPDATE " + wMov + " SET BDCODTER = " + wParaTer + " WHERE " +
                            CondicaoParticipante("BDCODTER") + " AND " + wChave + wFiltro);
    if (wPlanoCC) {
      const int wRef = FDataIni.IsEmpty() ? StrToIntDef(FormatDateTime("yyyymm", Now()), 0)
                                          : StrToIntDef(FormatDateTime("yyyymm", FDataIni), 0);
      FScriptUpdate.push_back("EXECUTE PROCEDURE SP_APLICA_PLANO_CC_AUTO('DOC', " + e + ", " + std::to_string(wRef) +
                              ", 0, 0, 0, 0, 1)");
      FScriptUpdate.push_back("DELETE FROM TMP_OKA_EMP_TPLANOCCAUTO_LOG");
    }
  }
}

void TTrocaGlobalDemaisDocumentosMGR::MontaScriptContabParcelas() {
  const std::string e = std::to_string(FEmpresa);
  const std::string wPara = CodigoTroca(FParticipante.Para);
  // The names replaced: those of the participants of the selected documents the pair reaches.
  std::vector<std::string> wVelhos;
  for (const auto& l : Conexao().ConsultaSQL(
           "select distinct TER.BDNOMETER from TTERCEIRO TER where TER.BDCODTER in (select MOV.BDCODTER from " +
           GetTabelaMovimento() + " MOV join TMP_OKA_EMP_TMOVTROCA T on (T.BDCODEMP = MOV.BDCODEMP and T.BDCHAVE = "
           "MOV.BDCHAVE) where MOV.BDCODEMP = " + e + " and " + CondicaoParticipante("MOV.BDCODTER") +
           ") and TER.BDCODTER <> " + wPara)) {
    const std::string n = Trim(l[0].AsStringDef());
    if (!n.empty()) wVelhos.push_back(n);
  }
  if (wVelhos.empty()) return;
  const auto wNome = Conexao().ConsultaSQL("select BDNOMETER from TTERCEIRO where BDCODTER = " + wPara);
  const std::string wNovo = wNome.empty() ? std::string() : Trim(wNome[0][0].AsStringDef());
  if (wNovo.empty()) return;
  // Only the postings of the settlements of the selected documents.
  for (const auto& l : Conexao().ConsultaSQL(
           "select VLAN.BDCODEMP, VLAN.BDCHAVE, VLAN.BDCOMPL from QNAB_EMPRESAS_TLAN VLAN where VLAN.BDCODEMP = " + e +
           " and VLAN.BDCHAVE in (select A.BDCHAVE from TOL_OKA_EMP_TMOVF100PARPGTO A join TMP_OKA_EMP_TMOVTROCA T on "
           "(T.BDCODEMP = A.BDCODEMP and T.BDCHAVE = A.BDCHAVELAN) where A.BDCODEMPNAB = " + e + ")")) {
    const std::string wAntes = l[2].AsStringDef();
    std::string wDepois = wAntes;
    for (const std::string& v : wVelhos) wDepois = TrocaPalavra(wDepois, v, wNovo);
    if (wDepois == wAntes) continue;
    FScriptUpdate.push_back("update QNAB_EMPRESAS_TLAN T set T.BDCOMPL = " + LiteralTroca(wDepois) +
                            " where T.BDCODEMP = " + std::to_string(l[0].AsInt64Def()) + " and T.BDCHAVE = " +
                            std::to_string(l[1].AsInt64Def()));
  }
}

// ---- import batch

namespace uTrocaGlobalDemaisDocumentosMGR_ {

int InteiroDemais(TDAOFactory& prDAO, const char* prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Whether the column holds the code de (an empty or 0 de: null or 0).
bool TemDe(TField& prCampo, const std::string& prDe) {
  if (prDe.empty() || prDe == "0") return prCampo.IsNull() || prCampo.AsInteger() == 0;
  return !prCampo.IsNull() && std::to_string(prCampo.AsInteger()) == prDe;
}

// The column takes the code para (an empty or 0 para: null).
void PoePara(TField& prCampo, const std::string& prPara) {
  if (prPara.empty() || prPara == "0")
    prCampo.Clear();
  else
    prCampo.SetAsInteger(static_cast<int>(std::stoll(prPara)));
}

}  // namespace uTrocaGlobalDemaisDocumentosMGR_

bool TTrocaGlobalDemaisDocumentosMGR::GetCondicoesSQLCabecalhoDao(TDAOFactory& m) {
  if (InteiroDemais(m, "BDCODEMP") != FEmpresa) return false;
  if (TField* f = m.FindField("BDDT_OPER"); f && !f->IsNull()) {
    const TDateTime d = f->AsDateTime();
    if ((!FDataIni.IsEmpty() && d.Value < FDataIni.Value) || (!FDataFim.IsEmpty() && d.Value > FDataFim.Value)) return false;
  }
  // The acquisitions, or the revenues.
  const bool wAquisicao = InteiroDemais(m, "BDIND_OPER") == 1;
  if (wAquisicao != (FTipoLancamento == tltDemDocOpAqui)) return false;
  if (FCODTERFiltro > 0 && InteiroDemais(m, "BDCODTER") != FCODTERFiltro) return false;
  if (const std::string o = CodigoTroca(FIND_OPER); !o.empty() && std::to_string(InteiroDemais(m, "BDIND_OPER")) != o)
    return false;
  const std::string wProduto = std::to_string(InteiroDemais(m, "BDCODPROD"));
  if (const std::string p = CodigoTroca(FCODPROD); !p.empty() && wProduto != p) return false;
  if (const std::string n = CodigoTroca(FNCMPROD); !n.empty() && n != "0") {
    const auto r = Conexao().ConsultaSQL("select count(*) from TCADPRO_VINC where BDCODEMP = " + std::to_string(FEmpresa) +
                                         " and BDCODPROD = " + LiteralTroca(wProduto) + " and BDNCMPROD = " + LiteralTroca(n));
    if (r.empty() || r[0][0].AsInt64Def() == 0) return false;
  }
  return true;
}

void TTrocaGlobalDemaisDocumentosMGR::AplicaTrocaDao(TDAOFactory& m) {
  // The participant: the documents of de (or, by the list mode, of every legal entity or
  // individual), with the registry's name, state, document and city where the batch carries them.
  const std::string wParaTer = CodigoTroca(FParticipante.Para);
  if (FParticipante.Pedido() && !wParaTer.empty() && wParaTer != "0") {
    const int wAtual = InteiroDemais(m, "BDCODTER");
    bool wAlcanca = std::to_string(wAtual) != wParaTer;
    if (wAlcanca && (FParticipantePJPF == 1 || FParticipantePJPF == 2)) {
      const auto r = Conexao().ConsultaSQL("select " + DigitosDocumento("BDCGCTER") + " from TTERCEIRO where BDCODTER = " +
                                           std::to_string(wAtual));
      wAlcanca = !r.empty() && r[0][0].AsInt64Def() == (FParticipantePJPF == 1 ? 14 : 11);
    } else if (wAlcanca) {
      TField* f = m.FindField("BDCODTER");
      wAlcanca = f && TemDe(*f, CodigoTroca(FParticipante.De));
    }
    if (wAlcanca) {
      m.FN("BDCODTER").SetAsInteger(std::stoi(wParaTer));
      if (TField* f = m.FindField("BDALTCODTER")) f->SetAsInteger(std::stoi(wParaTer));
      const auto r = Conexao().ConsultaSQL("select t.BDNOMETER, t.BDCGCTER, t.BDCODCID, (select u.BDSIGLAUF from TCIDADE c "
                                           "join TUF u on (u.BDCODUF = c.BDCODUF) where c.BDCODCID = t.BDCODCID), "
                                           "t.BDAPELIDOTER from TTERCEIRO t where t.BDCODTER = " + wParaTer);
      if (!r.empty()) {
        if (TField* f = m.FindField("BDNOMETER")) f->SetAsString(r[0][0].AsStringDef());
        for (const char* c : {"BDCNPJ", "BDCNPJTER"})
          if (TField* f = m.FindField(c)) f->SetAsString(r[0][1].AsStringDef());
        if (TField* f = m.FindField("BDCODCID"); f && !r[0][2].IsNull()) f->SetAsInteger(r[0][2].AsInteger());
        if (TField* f = m.FindField("BDSIGLAUFTER")) f->SetAsString(r[0][3].AsStringDef());
        if (TField* f = m.FindField("BDAPELIDOTER")) f->SetAsString(r[0][4].AsStringDef());
      }
    }
  }
  // The codes of the document that hold de.
  auto wCodigo = [&](const char* prColuna, const TParTroca& prPar, const char* prCampo) {
    if (!prPar.Pedido()) return;
    TField* f = m.FindField(prColuna);
    if (!f) return;
    const std::string d = Trim(prPar.De).empty() ? std::string() : NumeroExigido(prPar.De, prCampo);
    if (!TemDe(*f, d)) return;
    PoePara(*f, Trim(prPar.Para).empty() ? std::string() : NumeroExigido(prPar.Para, prCampo));
  };
  wCodigo("BDNAT_BC_CRED", FNatBCCred, "natureza da base de crédito");
  wCodigo("BDIND_ORIG_CRED", FIndOrigCred, "origem do crédito");
  wCodigo("BDCODNATREC", FCodNatRec, "natureza da receita");
  wCodigo("BDCODTPCC", FTipoCC, "tipo de centro de custo");
  wCodigo("BDCODPROD", FProdutoF100, "produto");
  // The CSTs as their tables show them (no para, or 0: none).
  for (const auto& [wCol, wPar, wPIS] : {std::tuple<const char*, const TParTroca*, bool>{"BDCODCSTCOF", &FCSTCOFINSF100, false},
                                         std::tuple<const char*, const TParTroca*, bool>{"BDCODCSTPIS", &FCSTPISF100, true}}) {
    TField* f = m.FindField(wCol);
    if (!wPar->Pedido() || !f) continue;
    if (!TemDe(*f, Trim(wPar->De).empty() ? std::string() : std::to_string(CodigoCST(wPIS, wPar->De)))) continue;
    PoePara(*f, Trim(wPar->Para).empty() || CodigoTroca(wPar->Para) == "0" ? std::string()
                                                                          : std::to_string(CodigoCST(wPIS, wPar->Para)));
  }
  // The account, with the company's chart.
  if (FConta.Pedido() && !Trim(FConta.Para).empty())
    if (TField* f = m.FindField("BDCODTPLA")) {
      if (FPlano == 0) FPlano = PlanoContasEmpresa();
      const std::string d = Trim(FConta.De).empty() ? std::string() : NumeroExigido(FConta.De, "conta");
      TField* p = m.FindField("BDCODPLAPADRAO");
      const bool wDoPlano = d.empty() || d == "0" || (p && !p->IsNull() && p->AsInteger() == FPlano);
      if (FPlano > 0 && wDoPlano && TemDe(*f, d)) {
        PoePara(*f, NumeroExigido(FConta.Para, "conta"));
        if (p) p->SetAsInteger(FPlano);
      }
    }
  // The currency of a document on credit.
  if (FMoeda.Pedido() && !CodigoTroca(FMoeda.Para).empty() && CodigoTroca(FMoeda.Para) != "0" &&
      InteiroDemais(m, "BDCONDPGTO") == 1)
    if (TField* f = m.FindField("BDCODMOEDAS"); f && TemDe(*f, CodigoTroca(FMoeda.De)))
      PoePara(*f, NumeroExigido(FMoeda.Para, "moeda"));
  // The SCP with its reference; a para SCP the company has no registry of is not written.
  if (FSCP.Pedido())
    if (TField* f = m.FindField("BDCODSCP"); f && TemDe(*f, Trim(FSCP.De).empty() ? std::string() : NumeroExigido(FSCP.De, "SCP"))) {
      const std::string p = Trim(FSCP.Para).empty() ? std::string() : NumeroExigido(FSCP.Para, "SCP");
      TField* r = m.FindField("BDREFSOC");
      if (p.empty() || p == "0") {
        f->Clear();
        if (r) r->Clear();
      } else {
        int wRef = 0;
        TDateTime wFim;
        if (GetReferenciaSCP(p, wRef, wFim)) {
          PoePara(*f, p);
          if (r) r->SetAsInteger(wRef);
        }
      }
    }
  // The IR receipt code of the withholding rows (the other codes are the shared pairs).
  if (FCodRecIR.Pedido()) {
    const int k = InteiroDemais(m, "BDCHAVE");
    for (TDAOFactory* r : m.GetAggregates()) {
      if (!r || !r->InheritsFrom("TOKA_EMP_TMOVDEMRET")) continue;
      for (r->First(); !r->Eof(); r->Next()) {
        TField* f = r->FindField("BDCODRECIR");
        if (!f || InteiroDemais(*r, "BDCODEMP") != FEmpresa || InteiroDemais(*r, "BDCHAVE") != k) continue;
        const std::string d = Trim(FCodRecIR.De).empty() ? std::string() : NumeroExigido(FCodRecIR.De, "código de receita do IR");
        if (!TemDe(*f, d)) continue;
        r->Edit();
        PoePara(*r->FindField("BDCODRECIR"),
                Trim(FCodRecIR.Para).empty() ? std::string() : NumeroExigido(FCodRecIR.Para, "código de receita do IR"));
        r->Post();
      }
    }
  }
}

bool TTrocaGlobalDemaisDocumentosMGR::ExecuteImportacao(TDAOFactory* prMovimento) {
  FMensagem.clear();
  delete FInconsistencia;
  FInconsistencia = new TInconsistencias_KVT(this);
  FQtdSelecionados = 0;
  FPlano = 0;
  if (!prMovimento) throw Exception("Troca global sem os lançamentos da importação.");
  if (FEmpresa <= 0) throw Exception("Empresa não informada para a troca global.");
  if (const std::string r = Recusa(); !r.empty()) {
    FMensagem = r;
    return false;
  }
  try {
    // A side that is no code refuses the run before any document of the batch changes.
    for (const auto& [wPar, wCampo] : std::initializer_list<std::pair<const TParTroca*, const char*>>{
             {&FNatBCCred, "natureza da base de crédito"}, {&FIndOrigCred, "origem do crédito"},
             {&FCodNatRec, "natureza da receita"}, {&FTipoCC, "tipo de centro de custo"}, {&FProdutoF100, "produto"},
             {&FConta, "conta"}, {&FMoeda, "moeda"}, {&FSCP, "SCP"}, {&FCodRecIR, "código de receita do IR"}})
      if (wPar->Pedido())
        for (const std::string* l : {&wPar->De, &wPar->Para})
          if (!Trim(*l).empty()) NumeroExigido(*l, wCampo);
    for (const auto& [wPar, wPIS] : {std::pair<const TParTroca*, bool>{&FCSTPISF100, true},
                                     std::pair<const TParTroca*, bool>{&FCSTCOFINSF100, false}})
      if (wPar->Pedido())
        for (const std::string* l : {&wPar->De, &wPar->Para})
          if (!Trim(*l).empty() && CodigoTroca(*l) != "0") CodigoCST(wPIS, *l);
    for (prMovimento->First(); !prMovimento->Eof(); prMovimento->Next()) {
      if (!GetCondicoesSQLCabecalhoDao(*prMovimento) || !GetCondicoesDaoComum(*prMovimento)) continue;
      ++FQtdSelecionados;
      prMovimento->Edit();
      if (TField* f = prMovimento->FindField("BDCODTIPO")) f->SetAsInteger(131);
      AplicaTrocaDaoComum(*prMovimento);
      AplicaTrocaDao(*prMovimento);
      prMovimento->Post();
    }
  } catch (const Exception& e) {
    FMensagem = e.Message();
    return false;
  }
  FMensagem = "Troca realizada com sucesso!";
  return true;
}

bool TTrocaGlobalDemaisDocumentosMGR::ExecuteSessaoImportacao(int prSessao) {
  FScriptUpdate.clear();
  FMensagem.clear();
  FQtdSelecionados = 0;
  FPlano = 0;
  delete FInconsistencia;
  FInconsistencia = new TInconsistencias_KVT(this);
  if (FEmpresa <= 0) throw Exception("Empresa não informada para a troca global.");
  if (prSessao <= 0) {
    FMensagem = "Troca global recusada: informe a sessão da importação dos demais documentos.";
    return false;
  }
  bool wOutra = AlteraCondicaoPagamento() || FMoeda.Pedido() || FSCP.Pedido() || FCodRecIR.Pedido() ||
                FParticipantePJPF != 0;
  for (const TParTroca* p : {&FNaturezaRetencao, &FReceitaPIS, &FReceitaCOFINS, &FReceitaCSLL, &FReceitaINSS, &FNatRendPIS,
                             &FNatRendCOFINS, &FNatRendCSLL, &FNatRendIRRF, &FImovelPR, &FContaBancariaPR})
    wOutra = wOutra || p->Pedido();
  if (wOutra || FLancamentoPRDe != FLancamentoPRPara || FTipoMovPRDe != FTipoMovPRPara) {
    FMensagem = "Troca global recusada: nos demais documentos da sessão da importação só são trocados os códigos, os CST, "
                "a conta e o participante.";
    return false;
  }
  if (const std::string r = Recusa(); !r.empty()) {
    FMensagem = r;
    return false;
  }
  const std::string t = "TMP_OKA_EMP_TMOVDEMDOCF100_TEMP";
  const std::string e = std::to_string(FEmpresa);
  // The session's documents of the company, period and kind, under the filters.
  std::string wOnde = "(BDSESSAO = " + std::to_string(prSessao) + ") AND (BDCODEMP = " + e + ")";
  for (const auto& [wData, wOp] : {std::pair<const TDateTime*, const char*>{&FDataIni, " >= "},
                                   std::pair<const TDateTime*, const char*>{&FDataFim, " <= "}})
    if (!wData->IsEmpty()) {
      TTextoSQL d;
      d.Data(*wData);
      wOnde += " AND (BDDT_OPER" + std::string(wOp) + d.Texto() + ")";
    }
  wOnde += FTipoLancamento == tltDemDocOpAqui ? " AND (BDIND_OPER = 1)" : " AND (COALESCE(BDIND_OPER, 0) <> 1)";
  if (FCODTERFiltro > 0) wOnde += " AND (BDCODTER = " + std::to_string(FCODTERFiltro) + ")";
  if (const std::string o = CodigoTroca(FIND_OPER); !o.empty()) wOnde += " AND (BDIND_OPER = " + o + ")";
  if (const std::string c = CodigoTroca(FCODPROD); !c.empty()) wOnde += " AND (BDCODPROD = " + c + ")";
  if (const std::string c = GetCondicaoProduto(); !c.empty()) wOnde += " AND (" + c + ")";
  try {
    auto wDe = [](const TParTroca& prPar, const char* prCampo) {
      return Trim(prPar.De).empty() ? std::string() : NumeroExigido(prPar.De, prCampo);
    };
    auto wColuna = [&](const char* prColuna, const TParTroca& prPar, const char* prCampo) {
      if (!prPar.Pedido()) return;
      const std::string p = Trim(prPar.Para).empty() ? std::string(" NULL ") : GetIntNull(NumeroExigido(prPar.Para, prCampo));
      FScriptUpdate.push_back("UPDATE " + t + " SET " + prColuna + " = " + p + " WHERE " +
                              GetCondCampoInt(prColuna, wDe(prPar, prCampo)) + " AND " + wOnde);
    };
    wColuna("BDNAT_BC_CRED", FNatBCCred, "natureza da base de crédito");
    wColuna("BDIND_ORIG_CRED", FIndOrigCred, "origem do crédito");
    wColuna("BDCODNATREC", FCodNatRec, "natureza da receita");
    wColuna("BDCODTPCC", FTipoCC, "tipo de centro de custo");
    wColuna("BDCODPROD", FProdutoF100, "produto");
    for (const auto& [wCol, wPar, wPIS] : {std::tuple<const char*, const TParTroca*, bool>{"BDCODCSTCOF", &FCSTCOFINSF100, false},
                                           std::tuple<const char*, const TParTroca*, bool>{"BDCODCSTPIS", &FCSTPISF100, true}}) {
      if (!wPar->Pedido()) continue;
      const std::string d = Trim(wPar->De).empty() ? std::string() : std::to_string(CodigoCST(wPIS, wPar->De));
      const std::string p = Trim(wPar->Para).empty() || CodigoTroca(wPar->Para) == "0"
                                ? std::string(" NULL ")
                                : std::to_string(CodigoCST(wPIS, wPar->Para));
      FScriptUpdate.push_back("UPDATE " + t + " SET " + wCol + " = " + p + " WHERE " + GetCondCampoInt(wCol, d) + " AND " +
                              wOnde);
    }
    if (FConta.Pedido()) {
      if (Trim(FConta.Para).empty()) throw Exception("Troca global recusada: informe a conta que substitui a atual.");
      FPlano = PlanoContasEmpresa();
      if (FPlano <= 0)
        throw Exception("Troca global recusada: a empresa não tem plano de contas no período; informe-o no cadastro da "
                        "empresa.");
      const std::string d = wDe(FConta, "conta");
      FScriptUpdate.push_back("UPDATE " + t + " SET BDCODTPLA = " + NumeroExigido(FConta.Para, "conta") +
                              ", BDCODPLAPADRAO = " + std::to_string(FPlano) + " WHERE " + GetCondCampoInt("BDCODTPLA", d) +
                              (d.empty() || d == "0" ? std::string() : " AND BDCODPLAPADRAO = " + std::to_string(FPlano)) +
                              " AND " + wOnde);
    }
    const std::string wParaTer = CodigoTroca(FParticipante.Para);
    if (FParticipante.Pedido() && !wParaTer.empty() && wParaTer != "0") {
      // With the registry's name, nickname, state and document, as the import stages a participant.
      FScriptUpdate.push_back(
          "UPDATE " + t + " M SET M.BDCODTER = " + wParaTer + ", M.BDALTCODTER = " + wParaTer +
          ", M.BDNOMETER = (select T.BDNOMETER from TTERCEIRO T where T.BDCODTER = " + wParaTer +
          "), M.BDAPELIDOTER = (select T.BDAPELIDOTER from TTERCEIRO T where T.BDCODTER = " + wParaTer +
          "), M.BDCNPJTER = (select T.BDCGCTER from TTERCEIRO T where T.BDCODTER = " + wParaTer +
          "), M.BDSIGLAUFTER = (select U.BDSIGLAUF from TTERCEIRO T join TCIDADE C on (C.BDCODCID = T.BDCODCID) join TUF U "
          "on (U.BDCODUF = C.BDCODUF) where T.BDCODTER = " + wParaTer + ") WHERE " +
          GetCondCampoInt("M.BDCODTER", CodigoTroca(FParticipante.De)) + " AND M.BDCODTER IS DISTINCT FROM " + wParaTer +
          " AND " + StringReplace(wOnde, "(BD", "(M.BD", {rfReplaceAll}));
    }
  } catch (const Exception& x) {
    FScriptUpdate.clear();
    FMensagem = x.Message();
    return false;
  }
  return ConcluiSessao("select count(*) from " + t + " where " + wOnde);
}

// ---- installments

void TTrocaGlobalDemaisDocumentosMGR::ScriptParcelasAutomaticas(std::vector<std::string>& prScript) {
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  // The company's whole registry row: its plan and the withholdings it deducts from installments.
  std::unique_ptr<TSQLMGR> wEmpresa(TSQLMGR::CreateMgr(nullptr));
  wEmpresa->SetConexao(&c);
  wEmpresa->CommandText("select * from TEMPRESAS where BDCODEMP = " + e);
  wEmpresa->First();
  if (wEmpresa->IsEmpty()) return;
  const int wPlano = TDAOFactory::CampoInteiro(wEmpresa.get(), "BDCODIGOPLA"_dao);
  if (wPlano <= 0) return;
  TComponent wDono(nullptr);
  auto* wPlanos = TPlano_PagamentoMGR::CreateMgr(&wDono);
  wPlanos->SetConexao(&c);
  if (!wPlanos->LocalizaPlano(wPlano)) return;
  std::unique_ptr<TStringList> wDias = wPlanos->getIntervaloDias(&wDono, wPlano);
  // The documents on credit whose condition the run changed and that keep no installments (those
  // not kept go before these statements run).
  const auto wDocumentos = c.ConsultaSQL(
      "select m.BDCHAVE, coalesce(m.BDVL_OPER, 0), m.BDDT_OPER, coalesce(r.BDVLRPIS, 0), coalesce(r.BDVLRCOFINS, 0), "
      "coalesce(r.BDVLRCSOCIAL, 0), coalesce(r.BDVLRIR, 0), coalesce(r.BDISSRET, 0) from OKA_EMP_TMOVDEMAISDOC_F100 m "
      "join TMP_OKA_EMP_TMOVTROCA_CONDPGTO t on (t.BDCODEMP = m.BDCODEMP and t.BDCHAVE = m.BDCHAVE) left join "
      "OKA_EMP_TMOVDEMRET r on (r.BDCODEMP = m.BDCODEMP and r.BDCHAVE = m.BDCHAVE) where " +
      GetWhereChaveBetween("m", "BDCHAVE", true) + "m.BDCODEMP = " + e + " and m.BDCONDPGTO = 1 and "
      "t.BDCONDPGTOPARA = 1 and (t.BDMANTERPARCELAS <> 'TRUE' or not exists (select 1 from OKA_EMP_TMOVF100PAR p where "
      "p.BDCODEMP = m.BDCODEMP and p.BDCHAVE = m.BDCHAVE)) order by m.BDCHAVE");
  if (wDocumentos.empty()) return;
  auto* P = TMovParDemDocMGR::CreateMgr(&wDono, false, false, true);
  P->SetConexao(&c);
  const TTipoMovimento wMovimento = FTipoLancamento == tltDemDocOpAqui ? tmDemDocOpAqui : tmDemDocOpRec;
  for (const auto& d : wDocumentos) {
    P->setRetencoes(d[3].AsCurrency().ToDouble(), d[4].AsCurrency().ToDouble(), d[5].AsCurrency().ToDouble(),
                    d[6].AsCurrency().ToDouble(), d[7].AsCurrency().ToDouble(), 0, 0, wMovimento);
    P->GerarParcelas(Variant(FEmpresa), d[0], Variant(wPlanos->GetQtdParcelas()), Variant(wPlanos->GetNumDias()),
                     Variant(wPlano), d[1].AsCurrency().ToDouble(), 0, TDateTime(), d[2].AsDateTime(), wEmpresa.get(),
                     wDias && wDias->Count() > 0 ? wDias.get() : nullptr, std::string());
  }
  for (P->First(); !P->Eof(); P->Next()) {
    TTextoSQL w("insert into OKA_EMP_TMOVF100PAR (BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, BDCODIGOPLA, "
                "BDDUPLICATAPAR, BDDATAVENCTOPAR, BDVALORPAR, BDVALORBRUTO, BDVALORRETPIS, BDVALORRETCOFINS, "
                "BDVALORRETCSLL, BDVALORRETIRRF, BDVALORRETISSQN, BDVALORRETINSS, BDVALORRETFUNRURAL) values (");
    w << FEmpresa << ", " << P->FieldByName("BDCHAVE").AsInteger() << ", " << P->FieldByName("BDORDEMPAR").AsInteger()
      << ", " << P->FieldByName("BDPARCELAPAR").AsInteger() << ", " << wPlano << ", ";
    if (P->FieldByName("BDDUPLICATAPAR").IsNull())
      w << "NULL";
    else
      w.Literal(P->FieldByName("BDDUPLICATAPAR").AsString());
    w << ", ";
    w.Data(P->FieldByName("BDDATAVENCTOPAR").AsDateTime());
    for (const char* c : {"BDVALORPAR", "BDVALORBRUTO", "BDVALORRETPIS", "BDVALORRETCOFINS", "BDVALORRETCSLL",
                          "BDVALORRETIRRF", "BDVALORRETISSQN", "BDVALORRETINSS", "BDVALORRETFUNRURAL"}) {
      const TField& f = P->FieldByName(c);
      w << ", ";
      if (f.IsNull())
        w << "NULL";
      else
        w << f.AsCurrency();
    }
    w << ")";
    prScript.push_back(w.Texto());
  }
}

// ---- regeneration

void TTrocaGlobalDemaisDocumentosMGR::AposScript() {
  if (DeveRecontabilizar()) Recontabiliza();
}

void TTrocaGlobalDemaisDocumentosMGR::Recontabiliza() {
  TConexaoBanco& c = Conexao();
  const std::string e = std::to_string(FEmpresa);
  c.ExecSQL("delete from TMP_OKA_EMP_TMOVTROCA_ONLINE");
  c.ExecSQL("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) select BDCODEMP, BDCHAVE from "
            "TMP_OKA_EMP_TMOVTROCA where BDCODEMP = " + e);
  // The postings of the listed documents go with their links, as a save of each removes them.
  TTextoSQL wCond("(tol.BDCODEMP = ");
  wCond << FEmpresa
        << ") and exists (select 1 from TMP_OKA_EMP_TMOVTROCA_ONLINE o where o.BDCODEMP = tol.BDCODEMP and o.BDCHAVE = "
           "tol.BDCHAVEDEMDOC)";
  std::vector<std::string> w = TOKA_EMP_TMOVDEMAISDOC_F100MGR::SQLExclusaoVinculos("TOL_OKA_EMP_TMOVDEMAISDOC", "tol", wCond);
  TTextoSQL wCondRat("(tol.BDCODEMP = ");
  wCondRat << FEmpresa
           << ") and exists (select 1 from TMP_OKA_EMP_TMOVTROCA_ONLINE o where o.BDCODEMP = tol.BDCODEMP and o.BDCHAVE = "
              "tol.BDCHAVELAN)";
  for (auto& s : TOKA_EMP_TMOVDEMAISDOC_F100MGR::SQLExclusaoVinculos("TOL_OKA_EMP_TMOVRATDEMDOC", "tol", wCondRat))
    w.push_back(s);
  const std::string wErro = Executa_Script(w, true);
  if (!wErro.empty()) {
    SetInconsistencias(wErro, std::string());
    return;
  }
  TComponent wDono(nullptr);
  auto* m = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(&wDono, true);
  m->SetPlanoTrocaGlobal(true);
  m->SetTrocaValidandoLancamento(false);
  const int wErrosAntes = FInconsistencia->CountErros();
  m->ReContabiliza(FDataIni, FDataFim, 0, FEmpresa, FInconsistencia);
  if (FInconsistencia->CountErros() > wErrosAntes) return;
  m->GetContabilizacao()->ExecutaInsert_Adicional();
}

}  // namespace escrita
