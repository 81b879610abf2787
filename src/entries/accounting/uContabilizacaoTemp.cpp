#include "entries/accounting/uContabilizacaoTemp.h"

#include <cctype>
#include <memory>
#include <set>

#include "core/uUtil_YK.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace contabilizacao_temp {

// The tables of one entry kind (empty: the kind has no such table).
struct TTabelasTipo {
  std::string Tipo, Cab, Itens, Pro, Ret, Ded, Data, Funrural, FunruralSessao, CC, Rat, RatCC, DifAliq, DifPR,
      AntImp, AntPR, C100, C500, D100, D500, PR;
};

std::optional<TTabelasTipo> TabelasTipoCT(const std::string& prTipo) {
  const std::string t = UpperCase(Trim(prTipo));
  if (t == "ENT")
    return TTabelasTipo{"ENT", "OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVENTRET",
                        "OKA_EMP_TMOVENTDED", "BDDATAENTRADAENT", "OKA_EMP_TMOVENTFUNRURAL",
                        "TMP_OKA_TMOVENTFUNRURAL_TEMP", "OKA_EMP_TMOVCCENT", "OKA_EMP_TMOVRATENT",
                        "OKA_EMP_TMOVRATCCENT", "OKA_EMP_TMOVENTDIFALIQ", "OKA_EMP_TMOVENTDIFPR",
                        "OKA_EMP_TMOVENTANTIMP", "OKA_EMP_TMOVENTANTPR", "OKA_EMP_TC100ENT", "OKA_EMP_TC500ENT",
                        "OKA_EMP_TD100ENT", "OKA_EMP_TD500ENT", "OKA_EMP_TMOVENTPR"};
  if (t == "SAI")
    return TTabelasTipo{"SAI", "OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVSAIRET",
                        "OKA_EMP_TMOVSAIDED", "bdDATASAIDA", "OKA_EMP_TMOVSAIFUNRURAL",
                        "TMP_OKA_TMOVSAIFUNRURAL_TEMP", "OKA_EMP_TMOVCCSAI", "OKA_EMP_TMOVRATSAI",
                        "OKA_EMP_TMOVRATCCSAI", "OKA_EMP_TMOVSAIDIFALIQ", "OKA_EMP_TMOVSAIDIFPR", "", "",
                        "OKA_EMP_TC100SAI", "OKA_EMP_TC500SAI", "OKA_EMP_TD100SAI", "OKA_EMP_TD500SAI",
                        "OKA_EMP_TMOVSAIPR"};
  if (t == "SER")
    return TTabelasTipo{"SER", "OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERITENS", "OKA_EMP_TA170", "OKA_EMP_TMOVSERRET",
                        "OKA_EMP_TMOVSERDED", "bdDT_EXE_SERV", "", "", "", "OKA_EMP_TMOVRATSER", "OKA_EMP_TMOVRATCCSER",
                        "", "", "", "", "", "", "", "", "OKA_EMP_TMOVSERPR"};
  return std::nullopt;
}

std::string SessaoCT(const std::string& prTabela) { return "TMP_" + prTabela + "_TEMP"; }

std::string JuntaCT(const std::vector<std::string>& prLista) {
  std::string w;
  for (const auto& s : prLista) w += (w.empty() ? "" : ", ") + s;
  return w;
}

// Columns copied as stored ("x" -> "a.x").
std::vector<std::string> DeCT(const std::string& prAlias, const std::vector<std::string>& prColunas) {
  std::vector<std::string> w;
  for (const auto& c : prColunas) w.push_back(prAlias + "." + c);
  return w;
}

std::vector<std::string> ZeroCT(const std::string& prAlias, const std::vector<std::string>& prColunas) {
  std::vector<std::string> w;
  for (const auto& c : prColunas) w.push_back("COALESCE(" + prAlias + "." + c + ", 0)");
  return w;
}

void SomaCT(std::vector<std::string>& prA, const std::vector<std::string>& prB) { prA.insert(prA.end(), prB.begin(), prB.end()); }

// Company data the copy and the procedures read.
struct TEmpresaTemp {
  int Codigo = 0;
  int Matriz = 0;
  int UF = 0;
  int PlanoOnline = 0;
  int EnqFed = 0;
  int ConfIRLP = 0;
  int ConfDimeSC = 0;
  int FormaTributacao = 0;
  int ClaTri = 0;
  int TipoCAEPF = 0;
  std::string NatJur;
};

int IntCT(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }

TEmpresaTemp LeEmpresaCT(int prEmpresa) {
  TConexaoBanco& C = TConexaoBanco::Atual();
  TEmpresaTemp e;
  e.Codigo = prEmpresa;
  e.Matriz = prEmpresa;
  const auto w = C.ConsultaSQL("SELECT SP.BDCODEMP, COALESCE(SP.BDCODMATRIZ, SP.BDCODEMP), SP.BDCODUF, "
                               "SP.BDCODPLANOONLINE, SP.BDCODENQFED FROM SP_CONSULTAEMPRESAS_SIS(" +
                               std::to_string(GetRefMicro()) + ", " + std::to_string(prEmpresa) + ", NULL) SP");
  if (w.empty()) throw Exception("Empresa " + std::to_string(prEmpresa) + " não cadastrada.");
  e.Matriz = IntCT(w[0][1]);
  e.UF = IntCT(w[0][2]);
  e.PlanoOnline = IntCT(w[0][3]);
  e.EnqFed = IntCT(w[0][4]);
  const auto d = C.ConsultaSQL("SELECT BDCODCONFIRLP, BDCODCONFDIMESC, BDFORMATRIBUTACAO, BDCODCLATRI, BDTIPOCAEPF, "
                               "BDCODNATJUR FROM TEMPRESAS WHERE BDCODEMP = " + std::to_string(prEmpresa));
  if (!d.empty()) {
    e.ConfIRLP = IntCT(d[0][0]);
    e.ConfDimeSC = IntCT(d[0][1]);
    e.FormaTributacao = IntCT(d[0][2]);
    e.ClaTri = IntCT(d[0][3]);
    e.TipoCAEPF = IntCT(d[0][4]);
    e.NatJur = d[0][5].IsNull() ? std::string() : Trim(d[0][5].AsString());
  }
  return e;
}

int CodigoEmpresaCT(TEdit_Codigo_Search_KVT* prEdit) {
  const int w = prEdit ? prEdit->GetCodigo() : 0;
  if (w <= 0) throw Exception("Empresa não informada para a contabilização dos lançamentos.");
  return w;
}

// Whether the items of incoming entries carry the entry's MVA/IVA total: incoming kind, state
// code 11, 23, 24 or 26 and an on-line plan that does not integrate the ICMS.
bool LancarMVA_IVACT(const TEmpresaTemp& prEmp, const std::string& prTipo) {
  if (prTipo != "ENT") return false;
  if (prEmp.UF != 11 && prEmp.UF != 23 && prEmp.UF != 24 && prEmp.UF != 26) return false;
  const Variant w = TConexaoBanco::Atual().ValorSQL("SELECT BDTIPOINTICMS FROM TPLANO_CONF_ONLINE WHERE "
                                                    "BDCODPLANOONLINE = " + std::to_string(prEmp.PlanoOnline));
  return IntCT(w) == 0;
}

// Position of the first case-insensitive occurrence of prBusca in prTexto from prDe.
size_t PosICT(const std::string& prTexto, const std::string& prBusca, size_t prDe = 0) {
  return UpperCase(prTexto).find(UpperCase(prBusca), prDe);
}

// Every case-insensitive occurrence of prNome followed by a blank becomes the session subquery
// (the blank consumed).
std::string TrocaPorSubconsulta(std::string prTexto, const std::string& prNome, int prSessao, bool prCabecalho) {
  if (prNome.empty()) return prTexto;
  const std::string wNovo = "(SELECT * FROM " + SessaoCT(prNome) + (prCabecalho ? "  WHERE BDSESSAO = " : " WHERE BDSESSAO = ") +
                            std::to_string(prSessao) + ")";
  size_t p = 0;
  while ((p = PosICT(prTexto, prNome + " ", p)) != std::string::npos) {
    // Only whole names: a longer name ending in this one is another table.
    const bool wInicio = p == 0 || !(std::isalnum(static_cast<unsigned char>(prTexto[p - 1])) || prTexto[p - 1] == '_');
    if (!wInicio) {
      p += prNome.size();
      continue;
    }
    prTexto.replace(p, prNome.size() + 1, wNovo);
    p += wNovo.size();
  }
  return prTexto;
}

// Position of the first word prPalavra (any case) at the statement's own level (outside
// parentheses and quotes) from prDe on, npos when it has none.
size_t PosPalavraPrincipal(const std::string& prTexto, const std::string& prPalavra, size_t prDe = 0) {
  int wNivel = 0;
  bool wAspas = false;
  const std::string U = UpperCase(prTexto), P = UpperCase(prPalavra);
  auto Letra = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t i = 0; i < U.size(); ++i) {
    const char c = U[i];
    if (c == '\'') wAspas = !wAspas;
    if (wAspas) continue;
    if (c == '(') ++wNivel;
    else if (c == ')') --wNivel;
    else if (i >= prDe && wNivel == 0 && U.compare(i, P.size(), P) == 0) {
      const bool wAntes = i == 0 || !Letra(U[i - 1]);
      const bool wDepois = i + P.size() >= U.size() || !Letra(U[i + P.size()]);
      if (wAntes && wDepois) return i;
    }
  }
  return std::string::npos;
}

size_t PosWherePrincipal(const std::string& prTexto) { return PosPalavraPrincipal(prTexto, "WHERE"); }

// A MERGE of the plan (its text after the target table) bound to the session's copy: its join
// condition also asks the target row's session, so the copies of the same entry in other sessions
// are never matched.
std::string MergeDaSessao(const std::string& prResto, const std::string& prAlvoSessao, const std::string& prSessao) {
  const std::string wResto = Trim(prResto);
  // The target's alias ("AS" optional); without one, the table itself.
  std::string wAlias = prAlvoSessao;
  {
    size_t p = 0;
    auto Palavra = [&]() {
      while (p < wResto.size() && std::isspace(static_cast<unsigned char>(wResto[p]))) ++p;
      const size_t i = p;
      while (p < wResto.size() && (std::isalnum(static_cast<unsigned char>(wResto[p])) || wResto[p] == '_')) ++p;
      return wResto.substr(i, p - i);
    };
    std::string w = Palavra();
    if (UpperCase(w) == "AS") w = Palavra();
    if (!w.empty() && UpperCase(w) != "USING") wAlias = w;
  }
  const size_t wUsing = PosPalavraPrincipal(wResto, "USING");
  const size_t wOn = wUsing == std::string::npos ? std::string::npos : PosPalavraPrincipal(wResto, "ON", wUsing);
  if (wOn == std::string::npos) return "MERGE INTO " + prAlvoSessao + " " + wResto;
  const size_t wWhen = PosPalavraPrincipal(wResto, "WHEN", wOn);
  const size_t wFim = wWhen == std::string::npos ? wResto.size() : wWhen;
  const std::string wCond = Trim(wResto.substr(wOn + 2, wFim - wOn - 2));
  std::string w = "MERGE INTO " + prAlvoSessao + " " + Trim(wResto.substr(0, wOn)) + " ON (" + wCond + ") AND " +
                  wAlias + ".BDSESSAO = " + prSessao;
  if (wWhen != std::string::npos) w += " " + wResto.substr(wWhen);
  return w;
}

}  // namespace contabilizacao_temp


std::string TContabilizacaoTemp::ReescreveLinhaPlano(const std::string& prLinha, const std::string& prTipoLan,
                                                     int prSessao) {
  using namespace contabilizacao_temp;
  const auto T = TabelasTipoCT(prTipoLan);
  if (!T) return std::string();
  std::string wLinha = Trim(prLinha);
  const std::string S = std::to_string(prSessao);
  if (wLinha.find(T->Cab + ".") != std::string::npos)
    wLinha = StringReplace(wLinha, T->Cab + ".", SessaoCT(T->Cab) + ".", {rfReplaceAll, rfIgnoreCase});
  const std::string U = UpperCase(wLinha);
  const bool wUpdate = U.rfind("UPDATE", 0) == 0;
  const bool wMerge = U.rfind("MERGE", 0) == 0;
  if (wUpdate || wMerge) {
    std::string wResto = Trim(wLinha.substr(wUpdate ? 6 : std::min<size_t>(11, wLinha.size())));
    size_t p = wResto.find_first_of(" \t\r\n");
    const std::string wAlvo = UpperCase(wResto.substr(0, p));
    wResto = p == std::string::npos ? std::string() : wResto.substr(p);
    const std::vector<std::string> wPermitidas{T->Cab, T->Itens, T->Pro, T->C100, T->C500, T->D100, T->D500, T->Ret, T->Ded};
    bool wOk = false;
    for (const auto& t : wPermitidas)
      if (!t.empty() && wAlvo == t) wOk = true;
    if (!wOk) return std::string();
    wResto = TrocaPorSubconsulta(wResto, T->Pro, prSessao, false);
    wResto = TrocaPorSubconsulta(wResto, T->Itens, prSessao, false);
    wResto = TrocaPorSubconsulta(wResto, T->Cab, prSessao, true);
    wResto = StringReplace(wResto, ";", "", {rfReplaceAll});
    for (const auto& t : {T->Ret, T->Ded, T->C100, T->C500, T->D100, T->D500})
      wResto = TrocaPorSubconsulta(wResto, t, prSessao, false);
    wResto = TrimRight(wResto);
    if (wMerge) return MergeDaSessao(wResto, SessaoCT(wAlvo), S);
    // The plan's own condition is kept whole: an OR in it must not reach the rows of other sessions.
    const size_t w = PosWherePrincipal(wResto);
    if (w == std::string::npos) return "UPDATE " + SessaoCT(wAlvo) + " " + Trim(wResto) + " WHERE BDSESSAO = " + S;
    const std::string wCond = Trim(wResto.substr(w + 5));
    return "UPDATE " + SessaoCT(wAlvo) + " " + Trim(wResto.substr(0, w)) + " WHERE (" + wCond + ") AND BDSESSAO = " + S;
  }
  // The M220/M620 adjustments of the run are not the session's: they are left out, and the plan's
  // later statements still reach the copy.
  if (U.rfind("INSERT INTO TMP_OKA_EMP_TAJU220620_TEMP", 0) == 0) return std::string();
  // The automatic cost-centre plan of the run writes the stored lines: its keys and its call are
  // not the session's.
  if (U.rfind("INSERT INTO TMP_OKA_EMP_TPLANOCCAUTO_CHAVES", 0) == 0 ||
      U.rfind("EXECUTE PROCEDURE SP_APLICA_PLANO_CC_AUTO", 0) == 0)
    return std::string();
  // The item lines a plan row matched, recorded by the row's first statement for its later ones:
  // recorded from the session's copies, which the later statements update (and which stay as
  // staged when the stored rows have already changed).
  if (U.rfind("INSERT INTO TMP_OKA_TPLANOTROCA_ITENS", 0) == 0) {
    const size_t wSelect = PosPalavraPrincipal(wLinha, "SELECT");
    if (wSelect == std::string::npos) return wLinha;
    std::string wOrigem = wLinha.substr(wSelect);
    wOrigem = TrocaPorSubconsulta(wOrigem, T->Pro, prSessao, false);
    wOrigem = TrocaPorSubconsulta(wOrigem, T->Itens, prSessao, false);
    wOrigem = TrocaPorSubconsulta(wOrigem, T->Cab, prSessao, true);
    return wLinha.substr(0, wSelect) + wOrigem;
  }
  // A block that updates each line it reads by its key ("... do update T a set ... where ...; end",
  // the item lines' form): its UPDATE rewritten as any other; when that UPDATE is not of the
  // session's tables the block is left out, never run on the stored rows.
  if (U.rfind("EXECUTE BLOCK", 0) == 0) {
    const size_t wDo = PosPalavraPrincipal(wLinha, "DO");
    const size_t wFim = wLinha.rfind(';');
    if (wDo != std::string::npos && wFim != std::string::npos && wFim > wDo) {
      const std::string wCorpo = Trim(wLinha.substr(wDo + 2, wFim - wDo - 2));
      if (UpperCase(wCorpo).rfind("UPDATE", 0) == 0 && Trim(UpperCase(wLinha.substr(wFim + 1))) == "END") {
        const std::string wUpdate = ReescreveLinhaPlano(wCorpo, prTipoLan, prSessao);
        return wUpdate.empty() ? std::string() : wLinha.substr(0, wDo + 2) + " " + wUpdate + "; end";
      }
    }
  }
  if (U.rfind("INSERT INTO TMP", 0) == 0 || U.rfind("DELETE FROM TMP", 0) == 0 || U.rfind("EXECUTE", 0) == 0)
    return wLinha;
  return std::string();
}

void TContabilizacaoTemp::GetInsertsLancamentosTEMP(std::vector<std::string>& prScript, const std::string& prTipoLan,
                                                    TComponent* prOwner, int prSessao,
                                                    TEdit_Codigo_Search_KVT* prEditEmpresa,
                                                    std::optional<TTrocaCodigoTemp> prCondPgto,
                                                    std::optional<TTrocaCodigoTemp> prEmpreendimento,
                                                    const std::vector<std::string>* prScriptTroca,
                                                    const std::vector<std::string>* prScriptBeforePreContab) {
  using namespace contabilizacao_temp;
  const auto T = TabelasTipoCT(prTipoLan);
  if (!T) return;
  const bool ENT = T->Tipo == "ENT", SAI = T->Tipo == "SAI", SER = T->Tipo == "SER";
  const int wCodEmp = CodigoEmpresaCT(prEditEmpresa);
  const TEmpresaTemp wEmp = LeEmpresaCT(wCodEmp);
  const std::string S = std::to_string(prSessao);
  const std::string E = std::to_string(wCodEmp);

  auto Familia = [&](const std::string& prTabelaSessao, const std::vector<std::string>& prColunas,
                     const std::vector<std::string>& prValores, const std::string& prDe) {
    prScript.push_back("delete from " + prTabelaSessao + " where bdSESSAO = " + S + "; ");
    prScript.push_back("insert into " + prTabelaSessao + " (" + JuntaCT(prColunas) + ") select " + JuntaCT(prValores) +
                       " " + prDe);
  };
  // The selected headers (alias mov) of the company.
  const std::string wCabSel = "from " + T->Cab + " mov join TMP_OKA_EMP_TMOVTROCA_ONLINE troca on (troca.BDCODEMP = "
                              "mov.BDCODEMP and troca.BDCHAVE = mov.BDCHAVE) ";
  const std::string wOndeEmp = "where mov.bdCODEMP = " + E;
  auto JoinItens = [&](const std::string& a) {
    return "join " + T->Itens + " " + a + " on (" + a + ".BDCODEMP = mov.BDCODEMP and " + a + ".BDCHAVE = mov.BDCHAVE) ";
  };
  // Child rows of the items (alias f).
  auto FilhoItem = [&](const std::string& prTabela) {
    return wCabSel + JoinItens("it") + "join " + prTabela +
           " f on (f.BDCODEMP = it.BDCODEMP and f.BDCHAVE = it.BDCHAVE and f.BDORDEM = it.BDORDEM) " + wOndeEmp;
  };
  // Effective nature of item alias a, and the accountable-item test.
  auto NatEfetiva = [](const std::string& a) {
    return "COALESCE((select first 1 tc.BDCODNATPARA from TMP_OKA_EMP_TMOVTROCA_CFOP tc where tc.BDCODEMP = " + a +
           ".BDCODEMP and tc.BDCHAVE = " + a + ".BDCHAVE and tc.BDCODNATDE = " + a +
           ".BDCODNAT and tc.BDCODNATDE > 0 and tc.BDCODNATPARA > 0), " + a + ".BDCODNAT)";
  };
  auto Contabiliza = [&](const std::string& a) {
    return "exists (select 1 from OKA_BASE_TNATOP nat where nat.BDCODNAT = " + NatEfetiva(a) +
           " and nat.BDCONTABILIZA = 'TRUE')";
  };
  const std::string wItensContab = "from " + T->Itens + " ic where ic.BDCODEMP = mov.BDCODEMP and ic.BDCHAVE = "
                                   "mov.BDCHAVE and " + Contabiliza("ic");
  const std::string wPrimeira = "(select min(ic.BDORDEM) " + wItensContab + ")";

  // 1. Headers.
  {
    std::vector<std::string> c{"bdCODEMP", "bdCHAVE", "bdEDITCHAVE", "bdSESSAO", "bdCODTER", "bdNUMDOCINI",
                               "bdDATAEMISSAO", "bdESPECIE", "bdSERIE", "bdNUMDOCFIM", "bdTIPLAN", "bdCONDPGTO",
                               T->Data, "bdCODSITNF", "bdREFLAN", "bdVALORNOTA", "bdDESCONTONOTA", "bdSUBSERIE"};
    std::vector<std::string> v{"mov.bdCODEMP", "mov.bdCHAVE", "mov.bdCHAVE", S, "mov.bdCODTER", "mov.bdNUMDOCINI",
                               "mov.bdDATAEMISSAO", "mov.bdESPECIE", "mov.bdSERIE", "mov.bdNUMDOCFIM", "mov.bdTIPLAN"};
    v.push_back(prCondPgto ? "IIF(mov.bdCONDPGTO = " + std::to_string(prCondPgto->De) + ", " +
                                 std::to_string(prCondPgto->Para) + ", mov.bdCONDPGTO)"
                           : "COALESCE((select first 1 cp.BDCONDPGTOPARA from TMP_OKA_EMP_TMOVTROCA_CONDPGTO cp where "
                             "cp.BDCODEMP = mov.BDCODEMP and cp.BDCHAVE = mov.BDCHAVE), mov.BDCONDPGTO)");
    SomaCT(v, {"mov." + T->Data, "mov.bdCODSITNF", "mov.bdREFLAN", "(select sum(ic.BDVLRCONTAB) " + wItensContab + ")",
             "mov.bdDESCONTONOTA", "mov.bdSUBSERIE"});
    if (SAI) {
      c.push_back("bdCODCID");
      v.push_back("mov.bdCODCID");
    }
    std::string wRetido = "COALESCE(ret.BDVLRPIS, 0) + COALESCE(ret.BDVLRCOFINS, 0) + COALESCE(ret.BDVLRCSOCIAL, 0) + "
                          "COALESCE(ret.BDVLRIR, 0) + COALESCE(ret.BDISSRET, 0) + COALESCE(ded.BDRETINSS, 0) + "
                          "COALESCE(ded.BDVLRAPOS15, 0) + COALESCE(ded.BDVLRAPOS20, 0) + COALESCE(ded.BDVLRAPOS25, 0)";
    if (ENT) wRetido += " + COALESCE(fun.bdVLRFUNRURAL, 0) + COALESCE(fun.bdVLRGILRAT, 0) + COALESCE(fun.BDVLRFPAS, 0)";
    if (SAI) wRetido += " + COALESCE(fun.bdVLRFUNRURAL, 0) + COALESCE(fun.bdVLRGILRAT, 0) + COALESCE(fun.bdVLRSENAR, 0)";
    SomaCT(c, {"bdNOMETER", "bdCNPJ", "BDRATEIARET", "BDPRIMEIRAORDEM"});
    SomaCT(v, {"ter.bdNOME", "ter.bdCGCTER",
             "CASE WHEN EXISTS (select 1 from " + T->Itens + " ip where ip.BDCODEMP = mov.BDCODEMP and ip.BDCHAVE = "
             "mov.BDCHAVE and ip.BDORDEM = " + wPrimeira + " and (ip.BDVLRCONTAB <= " + wRetido +
             " or ip.BDCODSCP > 0)) THEN CAST('TRUE' AS VARCHAR(5)) ELSE CAST('FALSE' AS VARCHAR(5)) END",
             wPrimeira});
    if (ENT || SAI) {
      SomaCT(c, {"bdMODELO", "bdEMITENTE", "bdCONSUFINAL", "BDCODEMPREENDIMENTO"});
      SomaCT(v, {"mov.bdMODELO", "mov.bdEMITENTE", "mov.bdCONSUFINAL",
               prEmpreendimento ? "IIF(mov.BDCODEMPREENDIMENTO = " + std::to_string(prEmpreendimento->De) + ", " +
                                      std::to_string(prEmpreendimento->Para) + ", mov.BDCODEMPREENDIMENTO)"
                                : std::string("mov.BDCODEMPREENDIMENTO")});
    } else {
      c.push_back("bdCODCID");
      v.push_back("mov.bdCODCID");
    }
    std::string wDe = wCabSel + "left join VW_TTERCEIRO_SIMPLES ter on (ter.bdCODTER = mov.bdCODTER) left join " +
                      T->Ret + " ret on (ret.BDCODEMP = mov.BDCODEMP and ret.BDCHAVE = mov.BDCHAVE) left join " +
                      T->Ded + " ded on (ded.BDCODEMP = mov.BDCODEMP and ded.BDCHAVE = mov.BDCHAVE) ";
    if (!T->Funrural.empty())
      wDe += "left join " + T->Funrural + " fun on (fun.BDCODEMP = mov.BDCODEMP and fun.BDCHAVE = mov.BDCHAVE) ";
    Familia(SessaoCT(T->Cab), c, v, wDe + wOndeEmp);
  }
  // 2. Items.
  {
    std::vector<std::string> c{"bdCODEMP", "bdCHAVE", "bdORDEM", "bdSESSAO", "bdCODNAT", "bdVLRCONTAB", "bdDESCONTO",
                               "bdVLRPIS", "bdVLRCOFINS", "bdEDITCHAVE", "BDOBSERVACAO"};
    std::vector<std::string> v{"it.bdCODEMP", "it.bdCHAVE", "it.bdORDEM", S, NatEfetiva("it"), "it.bdVLRCONTAB",
                               "it.bdDESCONTO", "it.bdVLRPIS", "it.bdVLRCOFINS", "it.bdCHAVE", "it.BDOBSERVACAO"};
    if (ENT || SAI) {
      SomaCT(c, {"bdVLRICMS", "bdVLRIPI", "bdVLRST", "bdFCPRETIDO", "bdDATAEMISSAO", "bdNUMDOCINI", "bdNUMDOCFIM",
               "bdSERIE", "bdESPECIE", "bdMODELO", "BDVLRFCP", "BDVLRICMSCONC"});
      SomaCT(v, {"it.bdVLRICMS", "it.bdVLRIPI", "it.bdVLRST", "it.bdFCPRETIDO", "mov.bdDATAEMISSAO", "mov.bdNUMDOCINI",
               "mov.bdNUMDOCFIM", "mov.bdSERIE", "mov.bdESPECIE", "mov.bdMODELO", "it.BDVLRFCP", "it.BDVLRICMSCONC"});
    }
    c.push_back("BDCODSCP");
    v.push_back("it.BDCODSCP");
    if (LancarMVA_IVACT(wEmp, T->Tipo)) {
      c.push_back("BDMVAIVA");
      if (wEmp.UF == 23 || wEmp.UF == 24)
        v.push_back("(select sum(m.BDICMSNR) from OKA_EMP_TMOVMVASC m where m.BDCODEMP = it.BDCODEMP and m.BDCHAVE = "
                    "it.BDCHAVE)");
      else if (wEmp.UF == 11)
        v.push_back("(select sum(m.BDVLRIMPRET) from OKA_EMP_TMOVENTMVA m where m.BDCODEMP = it.BDCODEMP and "
                    "m.BDCHAVE = it.BDCHAVE)");
      else
        v.push_back("(select sum(m.BDICMSRECOLHER) from OKA_EMP_TMOVENT_IVA m where m.BDCODEMP = it.BDCODEMP and "
                    "m.BDCHAVE = it.BDCHAVE)");
    }
    std::string wDe = wCabSel + JoinItens("it") + wOndeEmp + " and it.BDCODEMP = " + E;
    // The item re-accounting process accounts apportioned items through their own lines.
    if (prOwner && UpperCase(std::string(prOwner->ClassName())).find("TPROCESSORECONTABILIZAITEM") != std::string::npos)
      for (const auto& r : {T->Rat, T->RatCC})
        wDe += " and not exists (select 1 from " + r + " r where r.BDCODEMP = it.BDCODEMP and r.BDCHAVE = it.BDCHAVE "
               "and r.BDORDEM = it.BDORDEM)";
    Familia(SessaoCT(T->Itens), c, v, wDe);
  }
  // 3. Product lines.
  if (!SER) {
    const std::vector<std::string> wPro{
        "BDCODCTA", "BDCODPROD", "BDCODCSTCOF", "BDCODCSTICMS", "BDCODCSTPIS", "BDCODCSTIPI", "BDCODFATCON",
        "BDCODPROFATCON", "BDMOVFISICO", "BDQTDITEM", "BDVLRITEM", "BDVLRDESC", "BDVLRDESPACESSORIA", "BDREDBCICMS",
        "BDBCICMS", "BDBCPIS", "BDBCST", "BDBCIPI", "BDBCCOFINS", "BDBCISSQN", "BDALIQICMS", "BDALIQPIS", "BDALIQST",
        "BDALIQIPI", "BDALIQCOFINS", "BDALIQISSQN", "BDVLRICMS", "BDVLRPIS", "BDVLRST", "BDVLRIPI", "BDVLRCOFINS",
        "BDVLRISSQN", "BDVLRFRETE", "BDFCPRETIDO", "BDPISCOFQTD", "BDVLRFCP"};
    std::vector<std::string> c{"bdCODEMP", "bdCHAVE", "bdORDEM", "bdORDEMPRO", "bdSESSAO"};
    std::vector<std::string> v{"f.bdCODEMP", "f.bdCHAVE", "f.bdORDEM", "f.bdORDEMPRO", S};
    SomaCT(c, wPro);
    SomaCT(v, DeCT("f", wPro));
    c.push_back("BDDESCPROD");
    v.push_back("cad.BDDESCPROD");
    Familia(SessaoCT(T->Pro), c, v,
            wCabSel + JoinItens("it") + "join " + T->Pro + " f on (f.BDCODEMP = it.BDCODEMP and f.BDCHAVE = it.BDCHAVE "
            "and f.BDORDEM = it.BDORDEM) join TCADPRO_VINC cad on (cad.BDCODEMP = f.BDCODEMP and cad.BDCODPROD = "
            "f.BDCODPROD) " + wOndeEmp);
  } else {
    const std::vector<std::string> wA170{"bdCODCSTPIS", "bdNAT_BC_CRED", "bdCODPROD", "bdIND_ORIG_CRED", "bdCODCSTCOF",
                                         "bdDESCR_COMPL", "bdVL_ITEM", "bdVL_DESC", "bdVL_BC_PIS", "bdALIQ_PIS",
                                         "bdVL_PIS", "bdVL_BC_COFINS", "bdALIQ_COFINS", "bdVL_COFINS", "bdCODNATREC",
                                         "bdORDENATVPREV", "bdCODPLAPADRAO", "bdCODTPLA"};
    std::vector<std::string> c{"bdCODEMP", "bdCHAVE", "bdORDEM", "bdNUM_ITEM", "bdSESSAO"};
    std::vector<std::string> v{"f.bdCODEMP", "f.bdCHAVE", "f.bdORDEM", "f.bdNUM_ITEM", S};
    SomaCT(c, wA170);
    SomaCT(v, DeCT("f", wA170));
    Familia(SessaoCT(T->Pro), c, v, FilhoItem(T->Pro));
  }
  // 4. INSS deductions, one row per header.
  Familia(SessaoCT(T->Ded),
          {"BDCODEMP", "BDCHAVE", "BDSESSAO", "BDEDITCHAVE", "BDRETINSS", "BDCODRECINSS", "BDVLRAPOS15", "BDVLRAPOS20",
           "BDVLRAPOS25"},
          {"mov.BDCODEMP", "mov.BDCHAVE", S, "mov.BDCHAVE", "COALESCE(f.BDRETINSS, 0)", "COALESCE(f.BDCODRECINSS, 0)",
           "f.BDVLRAPOS15", "f.BDVLRAPOS20", "f.BDVLRAPOS25"},
          wCabSel + "left join " + T->Ded + " f on (f.BDCODEMP = mov.BDCODEMP and f.BDCHAVE = mov.BDCHAVE) " + wOndeEmp);
  // 5. Withholdings, one row per header.
  {
    std::vector<std::string> r{"bdVLRPIS", "bdVLRCOFINS", "bdVLRCSOCIAL", "bdVLRIR", "bdISSRET", "bdCODRECCSOCIAL",
                               "bdCODRECPIS", "bdCODRECCOFINS"};
    if (!SER) SomaCT(r, {"bdCODRECIR", "bdCODRECISS"});
    std::vector<std::string> c{"bdCODEMP", "bdCHAVE", "bdSESSAO", "bdEDITCHAVE"};
    std::vector<std::string> v{"mov.bdCODEMP", "mov.bdCHAVE", S, "mov.bdCHAVE"};
    SomaCT(c, r);
    SomaCT(v, ZeroCT("f", r));
    Familia(SessaoCT(T->Ret), c, v,
            wCabSel + "left join " + T->Ret + " f on (f.BDCODEMP = mov.BDCODEMP and f.BDCHAVE = mov.BDCHAVE) " +
                wOndeEmp);
  }
  if (!SER) {
    // 6. Cost centres of the items.
    {
      const std::vector<std::string> r{"bdVALOR", "bdPERCENTUAL", "bdCODCENTRO", "bdCODTPCC", "bdVLRIMP", "BDDEBCRED"};
      std::vector<std::string> c{"bdCODEMP", "bdCHAVE", "bdORDEM", "bdORDEMCC", "bdSESSAO", "bdEDITCHAVE"};
      std::vector<std::string> v{"f.bdCODEMP", "f.bdCHAVE", "f.bdORDEM", "f.bdORDEMCC", S, "f.bdCHAVE"};
      SomaCT(c, r);
      SomaCT(v, DeCT("f", r));
      Familia(SessaoCT(T->CC), c, v, FilhoItem(T->CC));
    }
    // 7. Accounting apportionment lines of the items.
    {
      const std::vector<std::string> r{"bdCODPLANOONLINE", "bdCHAVEONLINE", "bdVALOR", "bdDEB", "bdCRED",
                                       "bdHIST", "bdCOMP", "bdCODNAT", "bdCONDPGTO"};
      std::vector<std::string> c{"bdCODEMP", "bdCHAVE", "bdORDEM", "bdORDEMRAT", "bdSESSAO", "bdEDITCHAVE"};
      std::vector<std::string> v{"f.bdCODEMP", "f.bdCHAVE", "f.bdORDEM", "f.bdORDEMRAT", S, "f.bdCHAVE"};
      SomaCT(c, r);
      SomaCT(v, DeCT("f", r));
      Familia(SessaoCT(T->Rat), c, v, FilhoItem(T->Rat));
    }
    // 8. Funrural: the plan's own Funrural statements first; their rows win over the stored ones.
    {
      prScript.push_back("delete from " + T->FunruralSessao + " where bdSESSAO = " + S + "; ");
      if (prScriptBeforePreContab)
        for (const auto& l : *prScriptBeforePreContab) {
          if (UpperCase(l).find(T->FunruralSessao) == std::string::npos) continue;
          const size_t p = l.find("/*WhereAux*/");
          if (p == std::string::npos) continue;
          std::string w = l;
          w.replace(p, 12, " and exists(select t.bdCODEMP from " + SessaoCT(T->Cab) + " t where t.bdSESSAO = " + S +
                               " and t.bdCODEMP = rural.bdCODEMP and t.bdCHAVE = rural.BDCHAVE) ");
          prScript.push_back(w);
        }
      std::vector<std::string> r{"BDVLRFUNRURAL", "BDALIQFUNRURAL"};
      if (ENT)
        SomaCT(r, {"BDROYALTIES", "BDALIQFPAS", "bdCODAQUIRUR", "bdVLRFPAS", "bdALIQGILRAT", "bdVLRGILRAT", "BDVLRBC"});
      else
        SomaCT(r, {"BDORDEMINDCOM", "BDALIQGILRAT", "BDALIQSENAR", "BDVLRGILRAT", "BDVLRSENAR"});
      std::vector<std::string> c{"BDCODEMP", "BDCHAVE", "BDSESSAO", "BDEDITCHAVE"};
      std::vector<std::string> v{"f.BDCODEMP", "f.BDCHAVE", S, "f.BDCHAVE"};
      SomaCT(c, r);
      SomaCT(v, DeCT("f", r));
      prScript.push_back("insert into " + T->FunruralSessao + " (" + JuntaCT(c) + ") select " + JuntaCT(v) + " " +
                         wCabSel + "join " + T->Funrural + " f on (f.BDCODEMP = mov.BDCODEMP and f.BDCHAVE = "
                         "mov.BDCHAVE) " + wOndeEmp + " and not exists (select 1 from " + T->FunruralSessao +
                         " x where x.BDSESSAO = " + S + " and x.BDCODEMP = f.BDCODEMP and x.BDCHAVE = f.BDCHAVE)");
    }
    auto FamiliaItem = [&](const std::string& prTabela, const std::string& prOrdem, const std::vector<std::string>& r) {
      std::vector<std::string> c{"BDSESSAO", "BDCODEMP", "BDCHAVE", "BDORDEM", prOrdem};
      std::vector<std::string> v{S, "f.BDCODEMP", "f.BDCHAVE", "f.BDORDEM", "f." + prOrdem};
      SomaCT(c, r);
      SomaCT(v, DeCT("f", r));
      Familia(SessaoCT(prTabela), c, v, FilhoItem(prTabela));
    };
    // 9-12. Rate differentials and ICMS anticipation of the items.
    FamiliaItem(T->DifAliq, "BDORDEMDIFALIQ",
                {"BDBCDIFENTALIQ", "BDALIQORIDIFENTALIQ", "BDALIQDESDIFENTALIQ", "BDVLRDIFENTALIQ"});
    FamiliaItem(T->DifPR, "BDORDEMDIF",
                {"BDBASECALCULO", "BDICMSORIGEM", "BDPRECINTRA", "BDBASEESTADO", "BDALIQINTERNA", "BDICMSINTERNO",
                 "BDIMPRECOLHER"});
    if (ENT) {
      FamiliaItem(T->AntPR, "BDORDEMANT", {"BDBASEANT", "BDALIQORIGEM", "BDALIQDESTINO", "BDVLRANT"});
      FamiliaItem(T->AntImp, "BDORDEMANT",
                  {"BDBASE", "BDPERCENTUAL", "BDVALOR", "BDVLRMERC", "BDVLRIPI", "BDVLROUTDESP", "BDVLRFRETE",
                   "BDALIQORIGEM", "BDICMSORIGEM", "BDALIQINTERNA", "BDEXCLUICMS", "BDINCLUICMSINTERNO",
                   "BDDIFINTERNO", "BDALIQFEM", "BDVLRFEM", "BDIMPRECOLHER"});
    }
    // 13-16. SPED data of the headers that have it. Columns marked with '0' go as COALESCE(x, 0).
    auto FamiliaCab = [&](const std::string& prTabela, const std::vector<std::string>& r) {
      std::vector<std::string> c{"bdCODEMP", "bdCHAVE", "bdSESSAO", "bdEDITCHAVE"};
      std::vector<std::string> v{"f.bdCODEMP", "f.bdCHAVE", S, "f.bdCHAVE"};
      for (const auto& x : r) {
        const bool z = x.back() == '0' && x.size() > 2 && x[x.size() - 2] == '!';
        const std::string n = z ? x.substr(0, x.size() - 2) : x;
        c.push_back(n);
        v.push_back(z ? "COALESCE(f." + n + ", 0)" : "f." + n);
      }
      Familia(SessaoCT(prTabela), c, v,
              wCabSel + "join " + prTabela + " f on (f.BDCODEMP = mov.BDCODEMP and f.BDCHAVE = mov.BDCHAVE) " +
                  wOndeEmp);
    };
    FamiliaCab(T->C100, {"bdINDFRETE", "bdVLRFRETE!0", "bdVLRSEGURO!0", "bdVLROUTDESP!0", "bdVLRTOTPIS!0",
                         "bdVLRTOTCOFINS!0", "bdVLRTOTPISST!0", "bdVLRTOTCOFINSST!0", "bdVLR_FCP_UF_DEST!0",
                         "bdVLRICMS_UF_DEST!0", "bdVLRICMS_UF_REM!0", "bdVLRABATNT!0"});
    {
      std::vector<std::string> r{"bdCODTENSAO", "bdORDEMINFCOM", "bdORDEMCONS", "bdVLRCONSFOR!0", "bdVLRCOBTER!0",
                                 "bdVLRDESPACE!0", "bdVLRPIS!0", "bdVLRCOFINS!0", "bdTIPOLIGACAO", "bdCODCSTPIS",
                                 "bdVL_BC_PIS!0", "bdALIQ_PIS!0", "bdVL_PIS!0", "bdCODCSTCOF", "bdVL_BC_COF!0",
                                 "bdALIQ_COF!0", "bdVL_COF!0", "bdCODTIPOCLI", "bdCODSUBCLAENE", "bdNRFATCOMER",
                                 "bdDATALEITURAANT", "bdDATALEITURAATU", "bdCODPLAPADRAO", "bdCODTPLA"};
      if (ENT) r.push_back("bdCODNATBC");
      else SomaCT(r, {"bdCODNATREC", "bdIDCONSASSI", "bdNUMCONTACONS"});
      FamiliaCab(T->C500, r);
    }
    {
      std::vector<std::string> r{"bdCODCTA", "bdORDEMINFCOM", "bdCHAVECTE", "bdTIPOCTE", "bdCHAVECTEREF", "bdINDFRETE",
                                 "bdVLRPIS!0", "bdVLRCOFINS!0", "bdCODCSTPIS", "bdVL_BC_PIS!0", "bdALIQ_PIS!0",
                                 "bdCODCSTCOF", "bdVL_BC_COF!0", "bdALIQ_COF!0", "bdVLR_FCP_UF_DEST!0",
                                 "bdVLRICMS_UF_DEST!0", "bdVLRICMS_UF_REM!0", "bdCIDORIGEM", "bdCIDDEST",
                                 "bdCODPLAPADRAO", "bdCODTPLA"};
      if (ENT) SomaCT(r, {"bdCODNATBC", "bdCODNATF"});
      else r.push_back("BDCODNATREC");
      FamiliaCab(T->D100, r);
    }
    {
      std::vector<std::string> r{"bdORDEMINFCOM", "bdCODCTA", "bdTIPOASSINANTE", "bdVLRSER!0", "bdVLRSERNTRIB!0",
                                 "bdVLRCOBTERC!0", "bdVLROUTDESP!0", "bdVLRPIS!0", "bdVLRCOFINS!0", "bdCODCSTPIS",
                                 "bdVL_BC_PIS!0", "bdALIQ_PIS!0", "bdVL_PIS!0", "bdCODCSTCOF", "bdVL_BC_COF!0",
                                 "bdALIQ_COF!0", "bdVL_COF!0", "bdCODTIPOCLI", "bdNRFATCOMER", "bdCODPLAPADRAO",
                                 "bdCODTPLA"};
      if (ENT) r.push_back("bdCODNATBC");
      else SomaCT(r, {"bdCODNATREC", "bdCODTPREC", "bdCODCLAENETEL", "bdIDCONSASSI", "bdCODCONS"});
      FamiliaCab(T->D500, r);
    }
  }
  // 17. Rural-producer data of the items.
  {
    const std::vector<std::string> r{"bdcodimovrur", "bdtipmov", "bdctacor", "bdcodter", "bdtipdoc", "bdtiplan"};
    std::vector<std::string> c{"bdcodemp", "bdchave", "bdordem", "bdSESSAO", "bdEDITCHAVE"};
    std::vector<std::string> v{"f.bdcodemp", "f.bdchave", "f.bdordem", S, "f.bdchave"};
    SomaCT(c, r);
    SomaCT(v, DeCT("f", r));
    Familia(SessaoCT(T->PR), c, v, FilhoItem(T->PR) + " and f.BDCODIMOVRUR is not null");
  }
  // The plan's replacements, rewritten for the session tables.
  if (prScriptTroca)
    for (const auto& l : *prScriptTroca) {
      const std::string w = ReescreveLinhaPlano(l, T->Tipo, prSessao);
      if (!w.empty()) prScript.push_back(w);
    }
}

void TContabilizacaoTemp::ValidaContasTemp(std::vector<std::string>& prScript, const std::string& prTipoLan,
                                           TComponent* prOwner, int prSessao, TEdit_Codigo_Search_KVT* prEditEmpresa,
                                           TInconsistencias_KVT* prInconsistencia, int prPlanoNovo,
                                           bool prRecontabilizacao) {
  using namespace contabilizacao_temp;
  if (prScript.empty()) return;
  const std::string wTipo = UpperCase(Trim(prTipoLan));
  const std::string wLit = QuotedStr(prTipoLan);
  const std::string S = std::to_string(prSessao);
  std::string wSQLIncon;
  if (wTipo == "ENT" || wTipo == "SAI") {
    const int wCodEmp = CodigoEmpresaCT(prEditEmpresa);
    const TEmpresaTemp e = LeEmpresaCT(wCodEmp);
    {
      std::unique_ptr<TComponent> wDono = std::make_unique<TComponent>(nullptr);
      if (wTipo == "ENT")
        wSQLIncon = TLancamentoEntradaMGR::CreateMgr(wDono.get(), false)->fGetSQLInconsistencias(prSessao, wCodEmp, prOwner);
      else
        wSQLIncon = TLancamentoSaidaMGR::CreateMgr(wDono.get(), false)->fGetSQLInconsistencias(prSessao, wCodEmp, prOwner);
    }
    const int wPlano = prPlanoNovo > 0 ? prPlanoNovo : e.PlanoOnline;
    const std::string P = std::to_string(wPlano);
    // The account check and the pre-accounting rows come from one pass over the session's postings.
    prScript.push_back("EXECUTE PROCEDURE SP_INSERE_COMPLEMENTO_HIST (" + P + ", " + S + ", " + wLit + ");");
    prScript.push_back("EXECUTE PROCEDURE SP_VALIDA_CRIA_PRE_CONTABILIZACAO (" + S + ", " + P + ", " +
                       std::to_string(e.EnqFed) + ", " + std::to_string(e.ConfIRLP) + ", " + wLit + ", " +
                       std::to_string(e.ConfDimeSC) + ", " + std::to_string(e.FormaTributacao) + ");");
    if (wTipo == "ENT") {
      // The Funrural and royalties, and the INSS and special retirements, each worked out again only
      // when a header of the session holds such a value (none holds nothing of them).
      auto wSe = [&](const std::string& prColunas, const std::string& prProcedimento) {
        return "EXECUTE BLOCK AS BEGIN IF (EXISTS (SELECT 1 FROM TMP_PRECONTAB_CAB_TEMP C WHERE C.BDSESSAO = " + S +
               " AND (" + prColunas + "))) THEN EXECUTE PROCEDURE " + prProcedimento + "(" + S + ", " + wLit +
               "); END;";
      };
      prScript.push_back(wSe("COALESCE(C.BDFUNRURAL, 0) <> 0 OR COALESCE(C.BDROYALTIES, 0) <> 0", "SP_LANCA_FUNRURAL"));
      prScript.push_back(wSe("COALESCE(C.BDRETINSS, 0) <> 0 OR COALESCE(C.BDAPOS15, 0) <> 0 OR COALESCE(C.BDAPOS20, 0) "
                             "<> 0 OR COALESCE(C.BDAPOS25, 0) <> 0",
                             "SP_LANCA_NFCONT_INSS_ENT_SER"));
    }
  }
  if (!prRecontabilizacao) prScript.push_back("COMMIT WORK;");
  TSQLMGR* wSQL = getSQLMgr_do_Pool();
  std::string wErro;
  try {
    wErro = wSQL->Executa_Script(prScript, prRecontabilizacao);
  } catch (...) {
    devolveSQLMgr_Pool(wSQL);
    throw;
  }
  devolveSQLMgr_Pool(wSQL);
  if (!wErro.empty() && prInconsistencia) prInconsistencia->Add_Erro(wErro);
  if (!wSQLIncon.empty() && prInconsistencia)
    for (const auto& l : TConexaoBanco::Atual().ConsultaSQL("SELECT X.BDDESCRICAO FROM (" + wSQLIncon + ") X"))
      prInconsistencia->Add_Erro(l[0].IsNull() ? std::string() : l[0].AsString());
}

void TContabilizacaoTemp::ExecutaContabilizacaoTemp(std::vector<std::string>& prScript, const std::string& prTipoLan,
                                                    TComponent* prOwner, int prSessao,
                                                    TEdit_Codigo_Search_KVT* prEditEmpresa) {
  using namespace contabilizacao_temp;
  const std::string wTipo = UpperCase(Trim(prTipoLan));
  const std::string S = std::to_string(prSessao);
  TContabilidadeMetodosClient wContab(dmKVTConnection()->GetConexao());
  // Each books the rows post in (an SCP company's, each company's own) gets its blocks of keys and
  // transactions: a session of two companies never takes keys another company already holds.
  const auto wReserva = wContab.ReservaLivrosSessao(prSessao);
  for (const auto& b : wReserva.Blocos) TControleChavesTLAN::AddChaves(nullptr, b.Empresa, b.Primeira, b.Qtd);
  for (const std::string& r : wReserva.Script) prScript.push_back(r + ";");
  prScript.push_back("EXECUTE PROCEDURE SP_CONTABILIZAR_LANCAMENTO(" + S + ", 0, " + std::to_string(WP_CODIGOUSUARIO()) +
                     ", 0, " + QuotedStr(prTipoLan) + ");");
  if (wTipo == "ENT") {
    const std::string f = GetIntegracaoFolha(prOwner, prSessao, false);
    if (!f.empty()) prScript.push_back(f);
    const std::string n = GetIntegracaoFolhaTNFCONT(wTipo, prOwner, prSessao);
    if (!n.empty()) prScript.push_back(n);
  } else if (wTipo == "SAI") {
    const TEmpresaTemp d = LeEmpresaCT(CodigoEmpresaCT(prEditEmpresa));
    if ((d.ClaTri == 21 || d.ClaTri == 22) && d.TipoCAEPF == 2 && d.NatJur == "4120") {
      const std::string f = GetIntegracaoFolha(prOwner, prSessao, true);
      if (!f.empty()) prScript.push_back(f);
    }
  }
}

}  // namespace escrita
