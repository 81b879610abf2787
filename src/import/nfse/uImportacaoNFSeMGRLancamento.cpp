// The two roads by which NFS-e notes become staged service entries: the shared road over the
// parser's note records (SetRegistroDAOCompartilhado and the item line of each note) and the
// layout road over the import record dataset (SetRegistroDAO); the installments a layout calls
// back per note; and the end of every run (SetDadosFinais).
#include <algorithm>

#include "import/nfse/uMensagensNFSe.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/CodigoReceita.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/taxes/uOKA_EMP_TMOVSERDMED.h"
#include "import/framework/ImportacaoMovEntFunRural.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/String_KVT.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERBHISS.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERINDISS_DSF.h"
#include "entries/taxes/uOKA_EMP_TMOV_IBSCBS.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/DadosEnderecamento.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoNFSeMGRLancamento_ {

bool PositivoNFSe(Currency v) { return v.Raw() > 0; }

// A date text of 8 digits read in the given order of day, month and year ("" when not a date).
std::string DataOitoDigitos(const std::string& prTexto, int prAno, int prMes, int prDia) {
  if (prTexto.size() != 8 || !ApenasDigitos(prTexto)) return {};
  const int a = StrToIntDef(prTexto.substr(static_cast<size_t>(prAno), 4), 0);
  const int m = StrToIntDef(prTexto.substr(static_cast<size_t>(prMes), 2), 0);
  const int d = StrToIntDef(prTexto.substr(static_cast<size_t>(prDia), 2), 0);
  TDateTime w;
  if (a < 1 || !TryEncodeDate(a, m, d, w)) return {};
  return FormatDateTime("yyyymmdd", w);
}

// A month text of 6 digits (year first, or month first): its last day.
std::string UltimoDiaMes(const std::string& prTexto, bool prAnoPrimeiro) {
  if (prTexto.size() != 6 || !ApenasDigitos(prTexto)) return {};
  const int a = StrToIntDef(prAnoPrimeiro ? prTexto.substr(0, 4) : prTexto.substr(2, 4), 0);
  const int m = StrToIntDef(prAnoPrimeiro ? prTexto.substr(4, 2) : prTexto.substr(0, 2), 0);
  TDateTime w;
  if (a < 1 || !TryEncodeDate(a, m, 1, w)) return {};
  TryEncodeDate(a, m, DaysInAMonth(a, m), w);
  return FormatDateTime("yyyymmdd", w);
}

// A participant of the file without address: no street type, street or number (blank or "0"),
// district or CEP.
bool VazioNFSe(const std::string& t) { return Trim(t).empty(); }
bool SemNumeroNFSe(const std::string& t) { return VazioNFSe(t) || Trim(t) == "0"; }

// An address line and district that give no street type, street or number ("0" is none).
bool LinhaSemEnderecoNFSe(const std::string& prLinha, const std::string& prBairro) {
  TDadosEnderecamento e;
  e.SetDadosEnderecamentoNumero(prLinha);
  return VazioNFSe(e.FLogradouro) && VazioNFSe(e.FEndereco) && SemNumeroNFSe(e.FNumero) && VazioNFSe(prBairro);
}

bool SemEnderecoNFSe(const TCLIENTES_FORNECEDORES& p) {
  return LinhaSemEnderecoNFSe(p.bdENDERECO, p.bdBAIRRO) && VazioNFSe(p.bdLOGRADOURO) && SemNumeroNFSe(p.bdNUMERO) &&
         VazioNFSe(p.bdCEP);
}

// The runs without a person at the screen: the capture service, the scheduler and the client files.
bool ExecucaoAutomaticaNFSe(TTipoImportacaoAutomatica prTipo) {
  return prTipo == tiaPulvo || prTipo == tiaTrovo || prTipo == tiaIntegracaoArquivosCliente;
}

TDateTime DataDeTexto(const std::string& d) {
  TDateTime w(0.0);
  if (d.size() == 8) TryEncodeDate(StrToIntDef(d.substr(0, 4), 0), StrToIntDef(d.substr(4, 2), 0), StrToIntDef(d.substr(6, 2), 0), w);
  return w;
}

}  // namespace uImportacaoNFSeMGRLancamento_

using namespace uImportacaoNFSeMGRLancamento_;

// The note date of the shared road (yyyymmdd), by the run's date rules.
namespace uImportacaoNFSeMGRLancamento_ {
std::string DataDaNota(const TNF_SERV& n, bool prAutomatica, bool prRPS, bool prCompetencia) {
  std::string wValor;
  std::string wCandidato = SoNumeros(n.wDtEmissao);
  if (prAutomatica && prRPS && !Trim(n.wDtEmissaoRPS).empty())
    wCandidato = n.wDtEmissaoRPS;
  else if (prCompetencia && !Trim(n.wDtCompetencia).empty())
    wCandidato = Trim(SoNumeros(n.wDtCompetencia));
  if (wCandidato.size() == 8) {
    wValor = DataOitoDigitos(wCandidato, 0, 4, 6);
    if (wValor.empty()) wValor = DataOitoDigitos(wCandidato, 4, 2, 0);
    if (wValor.empty()) wValor = DataOitoDigitos(wCandidato, 4, 0, 2);
  } else if (wCandidato.size() == 6) {
    wValor = UltimoDiaMes(wCandidato, true);
    if (wValor.empty()) wValor = UltimoDiaMes(wCandidato, false);
  }
  return wValor;
}

int CondicaoPagamento(const std::string& prCondicao, bool& prDada) {
  const std::string w = UpperCase(Trim(prCondicao));
  prDada = true;
  if (w.empty()) return 0;
  if (ApenasDigitos(w)) {
    const int n = StrToIntDef(w.size() > 9 ? w.substr(w.size() - 9) : w, 0);
    return n < 1 ? 0 : n;
  }
  if (w == "V") return 0;
  if (w == "P") return 1;
  if (w == "O") return 2;
  prDada = false;
  return -1;
}
}  // namespace uImportacaoNFSeMGRLancamento_

bool TImportacaoNFSeMGR::IsNotaCancelada(TNF_SERV& prNota) {
  const bool wAutomatica = ExecucaoAutomaticaNFSe(FTipoImportacaoAutomatica);
  auto wCancela = [&](const std::string& prSituacao) {
    const std::string s = Trim(prSituacao);
    if (!Trim(prNota.wDtAnulacao).empty() || s == "C") return true;
    if (wAutomatica && FCODTIPOISS == 10) return false;
    return FCODTIPOISS == 20 ? s == "1" : s == "2";
  };
  if (wCancela(prNota.wSitTrib) || (FTipoImportacaoAutomatica == tiaPulvo && wCancela(prNota.wSitDocumento))) return true;
  if (!Trim(prNota.wChaveNFSe).empty() && FObjNFSeImport) {
    if (TDADOS_CANCELAMENTO* c = FObjNFSeImport->FListaChavesCanc.Busca(Trim(prNota.wChaveNFSe))) {
      prNota.wDtAnulacao = c->FDataCanc;
      c->FNotaNaImportacao = true;
      return true;
    }
  }
  return false;
}

int TImportacaoNFSeMGR::GetCodTipoNFLeiauteProprio(const std::string& prTexto) {
  // The company's city's own types: by the code its files write, else by the description.
  const int wCidade = CidadeEmpresa();
  const std::string w = Trim(prTexto);
  if (w.empty() || wCidade <= 0) return -1;
  const int wCodigo = ApenasDigitos(w) && w.size() < 10 ? std::stoi(w) : -1;
  for (const TTipoNotaISS& t : TiposNotaISS())
    if (t.Cidade == wCidade && wCodigo >= 0 && t.CodigoExp == wCodigo) return t.Codigo;
  for (const TTipoNotaISS& t : TiposNotaISS())
    if (t.Cidade == wCidade && SameText(Trim(t.Descricao), w)) return t.Codigo;
  return -1;
}

const std::vector<TImportacaoNFSeMGR::TTipoNotaISS>& TImportacaoNFSeMGR::TiposNotaISS() {
  if (FTiposNotaISSLidos || !FDAOLancServ) return FTiposNotaISS;
  FTiposNotaISSLidos = true;
  auto wInteiro = [](const Variant& v) { return v.IsNull() ? -1 : static_cast<int>(v.AsInt64Def()); };
  for (const auto& l : FDAOLancServ->Conexao().ConsultaSQL(
           "select BDCODTPNF, BDCODTIPOISS, BDCODTPNFEXP, BDCODCID, BDDESTPNF from OKA_BASE_TTABTPNF order by BDCODTPNF")) {
    TTipoNotaISS t;
    t.Codigo = wInteiro(l[0]);
    t.TipoISS = wInteiro(l[1]);
    t.CodigoExp = wInteiro(l[2]);
    t.Cidade = wInteiro(l[3]);
    t.Descricao = l[4].IsNull() ? std::string() : l[4].AsString();
    FTiposNotaISS.push_back(t);
  }
  return FTiposNotaISS;
}

const TImportacaoNFSeMGR::TOpcoesImportacaoServico& TImportacaoNFSeMGR::OpcoesImportacaoServico() {
  if (FOpcoesImportacaoLidas || !FDAOLancServ) return FOpcoesImportacao;
  FOpcoesImportacaoLidas = true;
  const int wRef = FDataIni.Value > 0 ? StrToIntDef(FormatDateTime("yyyymm", FDataIni), 0) : TAmbiente::GetReferenciaAtual();
  const auto r = ConsultaDaCorrida(FDAOLancServ->Conexao(),
                                   "select first 1 BDSERIESER, BDESPECIESER, BDNUMERODOCUMENTOSER, BDDATAEXECUCAOSER, "
                                   "BDCADPARTICIPANTEINCOMP from SP_GET_ACOES_INCONSISTENCIA(?, ?)",
                                   {Variant(FCodEmp), Variant(wRef)});
  if (!r.empty()) {
    const auto& l = r[0];
    FOpcoesImportacao.Serie = l[0].IsNull() ? std::string() : Trim(l[0].AsString());
    FOpcoesImportacao.Especie = l[1].IsNull() ? std::string() : Trim(l[1].AsString());
    FOpcoesImportacao.NumeroDocumento = l[2].IsNull() ? -1 : static_cast<int>(l[2].AsInt64Def());
    FOpcoesImportacao.DataExecucao = l[3].IsNull() ? -1 : static_cast<int>(l[3].AsInt64Def());
    FOpcoesImportacao.CadastraParticipanteIncompleto = !l[4].IsNull() && UpperCase(Trim(l[4].AsString())) == "TRUE";
  }
  return FOpcoesImportacao;
}

int TImportacaoNFSeMGR::CodigoNBS(int prClassificacao) {
  if (!FCodigosNBSLidos && FDAOLancServ) {
    FCodigosNBSLidos = true;
    for (const auto& l : FDAOLancServ->Conexao().ConsultaSQL(
             "SELECT REPLACE(bdclassificacao, '.', '') AS bdclassificacao, BDCOD_NBS FROM OKA_BASE_TNBS")) {
      if (l[0].IsNull() || l[1].IsNull()) continue;
      const std::string c = Trim(l[1].AsString());
      if (!c.empty() && ApenasDigitos(c) && c.size() < 10) FCodigosNBS.emplace(Trim(l[0].AsString()), std::stoi(c));
    }
  }
  if (prClassificacao <= 0) return -1;
  const auto i = FCodigosNBS.find(std::to_string(prClassificacao));
  return i == FCodigosNBS.end() ? -1 : i->second;
}

int TImportacaoNFSeMGR::TipoNotaDoArquivo(const TNF_SERV& prNota, bool prCancelada) {
  std::string w = Trim(FCodTipoISSExp == 1 ? prNota.wTipoNFGISS : prNota.wSitTrib);
  // Belo Horizonte's capture-service notes: normal 1, cancelled 2.
  if (FTipoImportacaoAutomatica == tiaPulvo && FCodIBGE_Emp == 3106200) w = prCancelada ? "2" : "1";
  if ((FCODTIPOISS == 21 || FCodTipoISSExp == 21) && FCodTipoISSExp != 1) return GetCodTipoNFLeiauteProprio(w);
  // By the layout of the company's city, then by its export layout (the latter wins). The code
  // column is a number: a text that is not one names no type.
  if (w.empty() || !ApenasDigitos(w) || w.size() >= 10) return -1;
  const int wCodigo = std::stoi(w);
  int r = -1;
  for (int wLeiaute : {FCODTIPOISS, FCodTipoISSExp}) {
    if (wLeiaute <= 0) continue;
    for (const TTipoNotaISS& t : TiposNotaISS())
      if (t.TipoISS == wLeiaute && t.CodigoExp == wCodigo) {
        r = t.Codigo;
        break;
      }
  }
  return r;
}

namespace uImportacaoNFSeMGRLancamento_ {
// The city of the place of service a note gives by a national code the registry lacks: a valid
// code of the country (seven digits, its check digit, a state's first two) is the city, registered
// as a participant's new city is (kept for the commit in a command's run); the entry is of that
// city and its state, not of the company's. Other codes (a municipal layout's own, a typing error)
// name no city: 0. prCidade has the city's state.
int CidadeNovaDoLocal(TConexaoBanco& prConexao, const std::string& prCodigo, const std::string& prNome,
                      TCidadeRegistro& prCidade) {
  const std::string w = Trim(prCodigo);
  if (w.size() != 7 || !ApenasDigitos(w) || fDigitoValidadorIBGE(w.substr(0, 6)) != w) return 0;
  const int wIBGE = StrToIntDef(w, 0);
  const std::string wUF = TCidadeMGR::SiglaUFCodigoIBGE(wIBGE);
  if (wUF.empty()) return 0;
  const int c = CidadeDoCodigoNacional(prConexao, wIBGE, prNome, wUF);
  if (c <= 0 || !CidadeDoRegistro(prConexao, c, prCidade)) return 0;
  return c;
}

// The revenue code registered for the code of the file and the tax type (-1 when none).
int CodigoReceita(TCodigoReceitaMGR* prCodRec, const std::string& prCodigo, int prTipoImposto) {
  const std::string w = Trim(prCodigo);
  if (!prCodRec || w.empty()) return -1;
  return prCodRec->SearchKey("BDCODRECOF;BDTIPOIMPOSTO", {Variant(w), Variant(prTipoImposto)})
             ? prCodRec->CampoInteiro("BDCODREC"_dao)
             : -1;
}

// The situation of the service entry the company already has for the note (company, entry type,
// numbers, series, issue date and the participant's document), or -1 when it has none. The writer
// of the headers only knows the entries of this run: a note imported again is found here. A
// participant without a document (a foreign one) is not looked for.
// Asked once per note of a run: `prConsulta` runs the "?" query (within a run prepared once and
// kept for the run), the values given as parameters.
template <class TConsulta>
int SituacaoNotaGravada(TConsulta&& prConsulta, int prCodEmp, int prTipLan, const std::string& prNumIni,
                        const std::string& prNumFim, const std::string& prSerie, TDateTime prEmissao,
                        const std::string& prDocumento, int prCodTer = 0, int* prChave = nullptr,
                        bool prParticipanteDaTela = false, int prCodTerTela = 0, bool prSemParticipante = false) {
  const std::string wDoc = SoNumeros(prDocumento);
  // A note whose counterpart has no document of its own (a party abroad, one not identified), or
  // one given the screen's participant instead of its own, was stored under the participant the run
  // gave it: it is looked for under that participant.
  const bool wPeloCodigo = (prParticipanteDaTela || !fCNPJ_CPF_Correto(wDoc)) && prCodTer > 0;
  // A note stored under the screen's participant (its party then unknown to the registry, or
  // without data) is the same note once a later file or run registered the party: it is found
  // under either, or the books would hold it twice.
  const bool wPelaTela = prCodTerTela > 0 && !(wPeloCodigo && prCodTer == prCodTerTela);
  // A note the run leaves without participant (its party neither in the registry nor given by the
  // screen) was stored so the first time: it is found among the notes stored without participant.
  // One without a document that the screen's participant takes is found under that participant.
  if (wDoc.empty() && !wPeloCodigo && !wPelaTela && !prSemParticipante) return -1;
  // The numbers as the header writer stored them: a note numbered 0 (or with no number) was stored
  // without one, and is found among the stored notes without a number, or each import of it would
  // add it to the books again.
  const std::string wIni = Trim(prNumIni), wFim = Trim(prNumFim).empty() ? wIni : Trim(prNumFim);
  const bool wIniGuardado = TImportacaoLancamentoServico::NumeroGuardado(wIni);
  const bool wFimGuardado = TImportacaoLancamentoServico::NumeroGuardado(wFim);
  // Texts as the stored rows hold them (characters the database's code page lacks replaced).
  auto wTexto = [](const std::string& t) { return Variant(Utf8SomenteWin1252(Trim(t))); };
  std::vector<Variant> wValores{Variant(prCodEmp), Variant(prTipLan)};
  std::string wSQL =
      "SELECT FIRST 1 COALESCE(S.BDCODSITNF, 0), S.BDCHAVE FROM OKA_EMP_TMOVSER S LEFT JOIN TTERCEIRO T ON T.BDCODTER = S.BDCODTER "
      "WHERE S.BDCODEMP = ? AND S.BDTIPLAN = ? AND ";
  if (wIniGuardado) {
    wSQL += "S.BDNUMDOCINI = ?";
    wValores.push_back(wTexto(wIni));
  } else {
    wSQL += "S.BDNUMDOCINI IS NULL";
  }
  // The last number the writer stored: its own, else the first's (none when neither was stored).
  if (wFimGuardado || wIniGuardado) {
    wSQL += " AND COALESCE(S.BDNUMDOCFIM, S.BDNUMDOCINI) = ?";
    wValores.push_back(wTexto(wFimGuardado ? wFim : wIni));
  } else {
    wSQL += " AND S.BDNUMDOCFIM IS NULL";
  }
  wSQL += " AND COALESCE(TRIM(S.BDSERIE), '') = ?";
  wValores.push_back(wTexto(prSerie));
  if (prEmissao.Value > 0) {
    wSQL += " AND S.BDDATAEMISSAO = ?";
    wValores.emplace_back(DateOf(prEmissao));
  } else {
    wSQL += " AND S.BDDATAEMISSAO IS NULL";  // a note without a date is stored without one
  }
  const char* wSemParticipante = prSemParticipante ? " OR S.BDCODTER IS NULL" : "";
  if (wPeloCodigo) {
    wSQL += std::string(" AND (S.BDCODTER = ?") + (wPelaTela ? " OR S.BDCODTER = ?" : "") + wSemParticipante + ")";
    wValores.emplace_back(prCodTer);
  } else if (wDoc.empty()) {
    wSQL += prSemParticipante ? std::string(" AND (S.BDCODTER IS NULL") + (wPelaTela ? " OR S.BDCODTER = ?" : "") + ")"
                              : std::string(" AND S.BDCODTER = ?");
  } else {
    wSQL += std::string(" AND (T.BDCGCTER = ?") + (wPelaTela ? " OR S.BDCODTER = ?" : "") + wSemParticipante + ")";
    wValores.emplace_back(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDoc));
  }
  if (wPelaTela) wValores.emplace_back(prCodTerTela);
  // A text longer than its column matches no stored note: the query gives no row.
  const std::vector<std::vector<Variant>> r = prConsulta(wSQL, wValores);
  if (prChave) *prChave = r.empty() || r[0].size() < 2 ? 0 : static_cast<int>(r[0][1].AsInt64Def());
  return r.empty() || r[0].empty() || r[0][0].IsNull() ? -1 : static_cast<int>(r[0][0].AsInt64Def());
}

}  // namespace uImportacaoNFSeMGRLancamento_

bool TImportacaoNFSeMGR::ServicosGravadosNoMes(int prTipLan, TDateTime prEmissao) {
  if (prEmissao.Value <= 0 || !FDAOLancServ) return true;
  int a = 0, m = 0, d = 0;
  DecodeDate(prEmissao, a, m, d);
  TConexaoBanco& c = FDAOLancServ->Conexao();
  // The run's answer of a month, as ConsultaFixaDaCorrida keeps it, without building its key again.
  const auto wChave = std::make_tuple(static_cast<const TConexaoBanco*>(&c), FCodEmp, prTipLan, a * 100 + m);
  if (FEmCorrida)
    if (auto it = FServicosNoMesCorrida.find(wChave); it != FServicosNoMesCorrida.end()) return it->second;
  const TDateTime wIni = EncodeDate(a, m, 1);
  const TDateTime wFim = EncodeDate(m == 12 ? a + 1 : a, m == 12 ? 1 : m + 1, 1);
  const auto r = ConsultaFixaDaCorrida(c,
                                       "SELECT FIRST 1 S.BDCHAVE FROM OKA_EMP_TMOVSER S WHERE S.BDCODEMP = ? AND "
                                       "S.BDTIPLAN = ? AND S.BDDATAEMISSAO >= ? AND S.BDDATAEMISSAO < ?",
                                       {Variant(FCodEmp), Variant(prTipLan), Variant(wIni), Variant(wFim)});
  if (FEmCorrida) FServicosNoMesCorrida.emplace(wChave, !r.empty());
  return !r.empty();
}

void TImportacaoNFSeMGR::SetRegistroDAOCompartilhado(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                                     bool prCanceladas) {
  if (!FImportacaoLancSer || !FImportacaoLancSerItens || !FDAOLancServ) return;
  FFirstLanc = true;
  if (!prCanceladas) FRegAtual = 0;
  if (!FDaoCodRec) {
    FDaoCodRec = TCodigoReceitaMGR::CreateMgr(this);
    FDaoCodRec->CarregaCodigos();
  }
  const bool wAutomatica = ExecucaoAutomaticaNFSe(FTipoImportacaoAutomatica);
  const std::string wCNPJEmp = SoNumeros(FCNPJEmp.empty() ? CNPJEmpresa(false) : FCNPJEmp);
  TImportacaoLancamentoServico& H = *FImportacaoLancSer;
  // A note read as one record per item: each record's withholdings add to its entry's.
  const bool wSomaRetencoes = FTipoISS == 69 || (GetObjNFSeImport() && GetObjNFSeImport()->GetNotaPorItem());
  for (int i = 0; i < prNotas.Count(); ++i) {
    TNF_SERV& n = prNotas.Item(i);
    // 1. Position and capture-service id.
    if (FTipoImportacaoAutomatica == tiaPulvo && FListaArquivos && FRegAtual < static_cast<int>(FListaArquivos->size()) &&
        (*FListaArquivos)[static_cast<size_t>(FRegAtual)].FIDPulvo > 0)
      FIDPulvo = (*FListaArquivos)[static_cast<size_t>(FRegAtual)].FIDPulvo;
    else if (FTipoImportacaoAutomatica == tiaPulvo)
      FIDPulvo = FRegAtual + 1;
    ++FRegAtual;
    // 2. An installment record of the entry last written.
    if (!Trim(n.wNumeroParcela).empty() && UpperCase(ClassName()) != "TIMPORTACAONFSEUNECONTDBMGR") {
      if (FChaveUltimoLanc <= 0) continue;
      H.SetNumeroParcela(StrToIntDef(Trim(n.wNumeroParcela), 0));
      H.SetValorParcela(n.wValorParcela);
      H.SetDataVencimento(StrToDateDef(n.wDataVencParc, TDateTime(0.0)));
      const std::vector<int>& wCanceladas = TVerificaoNotasCanceladas::GetCodCanceladas();
      if (std::find(wCanceladas.begin(), wCanceladas.end(), FSitUltimoLanc) == wCanceladas.end())
        H.SetRegistroParcelamento(FCodEmp, FChaveUltimoLanc, Trim(n.wNrDocInicial));
      continue;
    }
    // 3.-4. Taken or provided. The participant's working values are the note's own: a note whose
    // participant comes from the screen would otherwise take the state of the previous note's.
    FCODNATOPSER.clear();
    FUFLocPrest.clear();
    wCodTer = wAltCodTer = wCodCidTer = 0;
    wUFTerceiro.clear();
    const std::string wTomador = SoNumeros(n.wIdCliente), wPrestador = SoNumeros(n.wFornecedor);
    std::string wDocParticipante;
    // By the one company check: the company as taker first (a note of the company on both sides is
    // its taken note), then as provider; a note of neither is not the company's.
    const bool wTomada = TomadorEhEmpresaNFSe(wCNPJEmp, wTomador);
    if (!wTomada) {
      if (!PrestadorEhEmpresaNFSe(wCNPJEmp, "", wPrestador)) continue;
      wTipoLanReg = UpperCase(Trim(n.wTipoLancSP)) == "IPM_R" && FTipoImportacaoAutomatica == tiaNenhum && FTipoISS == 6 ? 2 : 1;
      wDocParticipante = n.wIdCliente;
    } else {
      wTipoLanReg = 2;
      wDocParticipante = n.wFornecedor;
    }
    // A participant's number with wrong check digits names no one: the note is refused, its
    // installments with it.
    if (const std::string w = DocumentoComDigitoErrado(wDocParticipante, wTomada);
        !w.empty()) {
      FChaveUltimoLanc = 0;
      AddRecusa(w + " na nota número " + Trim(n.wNrDocInicial) + ": a nota não foi importada.");
      continue;
    }
    int wIndice = -1;
    for (int k = 0; k < prPessoas.Count() && wIndice < 0; ++k)
      if (Trim(prPessoas.Chave(k)) == Trim(wDocParticipante) ||
          (SoNumeros(prPessoas.Chave(k)) == SoNumeros(wDocParticipante) && !SoNumeros(wDocParticipante).empty()))
        wIndice = k;
    // The screen's participant serves when the note names it, and when the note names no
    // participant document at all (without one chosen on the screen the note's record is kept:
    // a participant abroad is known by its name alone).
    const int wCodTela = FTerceiroTela ? FTerceiroTela->GetCodigo() : 0;
    std::string wDocTela;
    if (wCodTela > 0) {
      const auto q = ConsultaFixaDaCorrida(FDAOLancServ->Conexao(), "select BDCGCTER from TTERCEIRO where BDCODTER = ?",
                                           {Variant(wCodTela)});
      if (!q.empty() && !q[0][0].IsNull()) wDocTela = q[0][0].AsString();
    }
    bool wTela = wCodTela > 0 && !SoNumeros(wDocTela).empty() && SoNumeros(wDocTela) == SoNumeros(wDocParticipante);
    std::string wDoc = wDocParticipante;
    if (!Trim(wDocParticipante).empty() || wTela) {
      if (FTipoImportacaoAutomatica == tiaPulvo && UpperCase(Trim(n.wUFNota)) == "EX") wDoc.clear();
    } else if (wCodTela > 0) {
      wDoc = wDocTela;
      wTela = true;
    }
    // 5. Client-notes mode.
    if (FImportacaoClientes && !NumeroDocumentoValido(n.wNrDocInicial)) continue;
    // 6.-7. The note date and the period.
    FCNPJCPF_OK = true;
    // São Paulo, with the option of the execution date: the RPS date of automatic runs.
    const bool wRPS = wAutomatica && FCodIBGE_Emp == 3550308 && OpcoesImportacaoServico().DataExecucao == 1;
    const std::string wData = DataDaNota(n, wAutomatica, wRPS, FTagData == "Competencia");
    VerificaDataValida(wData);
    const bool wCancelada = IsNotaCancelada(n);
    // 8. Filters. A cancellation without a date of its own (the city's cancellation of a note, by
    // its number and key) is no note to store: like a cancelled note outside the period, it
    // cancels the note's entry.
    const bool wSoCancelamento = Trim(n.wSitTrib) == "C" && DataDeTexto(wData).Value <= 0;
    if (!(FiltroTipoLanAceita() && FRegistroOK) || wSoCancelamento) {
      if (Trim(n.wSitTrib) != "C") {
        if (!FRegistroOK) {
          const TDateTime d = DataDeTexto(wData);
          AddRecusa(MsgNotaForaDoFiltroNFSe(n.wNrDocInicial, d.Value > 0 ? FormatDateTime("dd/mm/yyyy", d) : wData));
        }
        continue;
      }
      // A cancelled note outside the filter cancels the entry of the note already staged or stored.
      CancelaNotaForaDoFiltro(n, wSoCancelamento);
      continue;
    }
    // 9. Header.
    H.InicializaVariaveis();
    H.SetCodEmpLay(FCodEmp);
    // A São Paulo NFTS received in a capture run, with the option of the RPS number: its RPS numbers.
    const bool wRPSSP = UpperCase(Trim(n.wTipoDocSP)) == "NFTS" && Trim(n.wTipoLancSP) == "R" &&
                        FTipoImportacaoAutomatica == tiaPulvo && OpcoesImportacaoServico().NumeroDocumento == 1;
    const std::string wNumIni = wRPSSP ? n.wNrRPSInicial : n.wNrDocInicial;
    const std::string wNumFim = wRPSSP ? n.wNrRPSFinal : n.wNrDocFinal;
    H.SetNumDocIniLay(Variant(Trim(wNumIni)));
    H.SetNumDocFimLay(Variant(Trim(!Trim(wNumFim).empty() ? wNumFim : wNumIni)));
    const TDateTime wEmissao = DataDeTexto(wData);
    H.SetDataEmissaoLay(wEmissao);
    H.SetRefLanLay(StrToIntDef(wData.substr(0, 6), 0));
    TDateTime wExecucao = wEmissao;
    const std::string wExec = SoNumeros(n.wDtExecucaoServ);
    if (!Trim(n.wDtExecucaoServ).empty() && wExec == Trim(n.wDtExecucaoServ) && DataDeTexto(wExec).Value > 0)
      wExecucao = DataDeTexto(wExec);
    H.SetDT_EXE_SERVLay(wExecucao);
    // Series and species: in automatic runs of layout 10 the company's import options, else the
    // note's, else the screen's.
    const bool wOpcoes10 = wAutomatica && FTipoISS == 10;
    std::string wSerieNota, wEspecieNota;
    if (wOpcoes10 && !OpcoesImportacaoServico().Serie.empty())
      wSerieNota = OpcoesImportacaoServico().Serie;
    else if (!Trim(n.wSerie).empty() || !FSerieTela)
      wSerieNota = n.wSerie;
    else
      wSerieNota = Trim(FSerieTela->Text());
    if (wOpcoes10 && !OpcoesImportacaoServico().Especie.empty())
      wEspecieNota = OpcoesImportacaoServico().Especie;
    else if (!Trim(n.wESpecie).empty() || !GetEspecie())
      wEspecieNota = n.wESpecie;
    else
      wEspecieNota = GetEspecie()->Text();
    H.SetSerieLay(wSerieNota);
    H.SetEspecieLay(wEspecieNota);
    H.SetTIPLANLay(wTipoLanReg == 1 ? 0 : 1);
    H.SetChaveNFSeLay(ChaveNFSeGravada(n.wChaveNFSe));
    if (!Trim(n.wCondicao).empty() || !FPagamento) {
      bool wDada = false;
      const int c = CondicaoPagamento(n.wCondicao, wDada);
      if (wDada) H.SetCondPgtoLay(c);
    } else {
      const bool wAuto = FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() &&
                         UpperCase(Trim(FDAOEmpresaSQL->CampoTexto("BDLANCAPARCELAAUTO"_dao))) == "TRUE";
      H.SetCondPgtoLay(wAuto ? 1 : FPagamento->ItemIndex());
    }
    if (wCancelada) {
      H.SetCODSITNFLay(2);
      const TDateTime d = DataCancelamentoNFSe(n.wDtAnulacao);
      H.SetDataCancLay(d.Value > 0 ? d : wEmissao);
    } else {
      H.SetCODSITNFLay(0);
    }
    // Withholdings with their revenue codes: social contributions type 11, INSS 14, IR 2.
    H.SetVLRRETPISLay(n.wVlrPISRet);
    H.SetVLRRETCOFINSLay(n.wVlrCofinsRet);
    H.SetVLRRETCSOCIALLay(n.wVlrCSLLRet);
    if (int c = CodigoReceita(FDaoCodRec, n.wCodRecPIS, 11); c > 0) H.SetCodRecPis(c);
    if (int c = CodigoReceita(FDaoCodRec, n.wCodRecCofins, 11); c > 0) H.SetCodRecCofins(c);
    if (int c = CodigoReceita(FDaoCodRec, n.wCodRecCSLL, 11); c > 0) H.SetCodRecCSLL(c);
    if (int c = NaturezaRendimentoNFSe(n.wNatRendCSRF, "Agregado"); c > 0) H.SetNatRendCSRF(c);
    Currency wISSRet = n.wVlrISSRet;
    if (FTipoImportacaoAutomatica == tiaPulvo && wISSRet.IsZero() && UpperCase(Trim(n.wTipoRecolhimento)) == "R")
      wISSRet = n.wValorISSQN;
    H.SetVLRRETISSLay(wISSRet);
    H.SetVLRINSSLay(n.wVlrINSS);
    H.SetVLRMATERIAISLay(n.wVlrMateriais);
    H.SetVlrBaseINSS(PositivoNFSe(n.wVlrBaseINSS) ? Arredonda2(n.wVlrBaseINSS) : Arredonda2(n.wVlrContabil));
    H.SetIndicadorObra(n.wIndicadorObra);
    H.SetCNO(n.wCNO);
    H.SetTipoServDed(n.wTipoServicoDed);
    H.SetIndicativoCPRB(n.wIndicativoCPRB);
    if (int c = CodigoReceita(FDaoCodRec, n.wCodRecINSS, 14); c > 0) H.SetCodRecINSS(c);
    H.SetValorAliqAdicional(n.wAliqAdicional);
    H.SetValorInsalub15(n.wValorInsalub15);
    H.SetValorInsalub20(n.wValorInsalub20);
    H.SetValorInsalub25(n.wValorInsalub25);
    H.SetVLRSUBEMPREITEIRAS(n.wVlrSubEmpreitada);
    H.SetVLRRETIRLay(n.wValorIRRF);
    if (int c = CodigoReceita(FDaoCodRec, n.wCodRecIR, 2); c > 0) H.SetCodRecIR(c);
    H.SetDescontoNotaLay(n.wVlrDescontoTotal);
    if (FCODTIPOISS == 62 && !Trim(n.wNFSeSubs).empty()) FNotasCanceladas.push_back(Trim(n.wNFSeSubs));
    // 11. The note type the file's text names, by the layouts of the company's city.
    if ((!Trim(n.wSitTrib).empty() || (FTipoImportacaoAutomatica == tiaPulvo && FCodIBGE_Emp == 3106200)) &&
        (FCODTIPOISS > 0 || FCodTipoISSExp > 0))
      if (const int t = TipoNotaDoArquivo(n, wCancelada); t >= 0) H.SetCODTPNFLay(t);
    // 12. City of the service and state of its place.
    int wCidade = -1;
    std::string wUF = "#";
    const std::string wCodCid = Trim(n.wCodCidNota);
    if (!wCodCid.empty() && ApenasDigitos(wCodCid) && FCidadeSql) {
      const Variant v(StrToIntDef(wCodCid.size() > 9 ? wCodCid.substr(0, 9) : wCodCid, 0));
      if (FCidadeSql->SearchKey("BDCODIBGE", {v}) || FCidadeSql->SearchKey("BDCODFED", {v}) ||
          (FTipoISS == 35 && FCidadeSql->SearchKey("BDCODIBGESIAP", {v})) ||
          (FTipoISS == 10 && FCidadeSql->SearchKey("BDCODDMS", {Variant(std::string(7 - std::min<size_t>(7, wCodCid.size()), '0') + wCodCid)}))) {
        wCidade = FCidadeSql->CampoInteiro("BDCODCID"_dao);
        wUF = Trim(FCidadeSql->CampoTexto("BDSIGLAUF"_dao));
      } else if (TCidadeRegistro c; CidadeNovaDoLocal(FDAOLancServ->Conexao(), wCodCid, n.wNomeCidNota, c) > 0) {
        wCidade = c.Codigo;
        wUF = c.SiglaUF;
      }
    } else if (wCodCid.empty() && !Trim(n.wNomeCidNota).empty()) {
      const int c = TCidadeMGR::GetCodigoCidade(FDAOLancServ->Conexao(), 0, Trim(n.wNomeCidNota), Trim(n.wUFNota));
      if (c > 0) wCidade = c;
      wUF = Trim(n.wUFNota);
    }
    if (Trim(n.wUFNota).empty() && wCidade > 0 && FCidadeSql && FCidadeSql->SearchKey("BDCODCID", {Variant(wCidade)}))
      n.wUFNota = Trim(FCidadeSql->CampoTexto("BDSIGLAUF"_dao));
    // The state of the place of the service is its city's when the note names the city (the
    // nature of the items is checked against that city): the note's state only without one, or
    // when it is abroad ("EX": a service exported).
    if (!Trim(n.wUFNota).empty() && (wCidade <= 0 || MaiusculasNFSe(Trim(n.wUFNota)) == "EX")) wUF = Trim(n.wUFNota);
    if (wCidade > 0) H.SetCODCIDLay(wCidade);
    if (wUF != "#") {
      FUFLocPrest = wUF;
      H.SetUFTerLay(wUF);
    }
    // 13. Participant. A national-layout participant without address is not registered from the
    // note unless the company's import options ask for it: the screen's participant serves, or the
    // participant registered already with that document (or name).
    // Layouts 11 and 49 name a taker without document (abroad) by the note's own record: it is
    // registered by its name, not under the screen participant's document.
    if (wTela && wIndice >= 0 && Trim(n.wIdCliente).empty() && (FTipoISS == 11 || (FTipoISS == 49 && n.wTerceiroEx))) {
      wTela = false;
      wDoc = wDocParticipante;
    }
    const bool wSemEndereco = FTipoISS == 62 && wIndice >= 0 && SemEnderecoNFSe(prPessoas.Item(wIndice));
    if (wSemEndereco && !OpcoesImportacaoServico().CadastraParticipanteIncompleto) wTela = true;
    if (!wAutomatica && wIndice < 0) wTela = true;
    if (wTela) {
      CarregaParticipanteTela(wCidade, wCodCid.empty());
    } else {
      SetParticipanteCompartilhado(wDoc, wIndice, prPessoas);
      if (wCodTer > 0) {
        H.SetCodTerLay(wCodTer);
        H.SetAltCodTerLay(wAltCodTer);
        if (wCidade < 0 && wUF == "#") {
          if (wCodCidTer > 0) {
            wCidade = wCodCidTer;
            H.SetCODCIDLay(wCodCidTer);
          }
          if (!wUFTerceiro.empty()) H.SetUFTerLay(wUFTerceiro);
        }
      }
      if (wIndice >= 0) H.SetNomeTerLay(prPessoas.Item(wIndice).bdNOME);
      if (wAutomatica && wCodTer <= 0) {
        if (IsParticipanteExistente(wDoc, wIndice >= 0 ? prPessoas.Item(wIndice).bdNOME : std::string()))
          H.SetCodTerLay(wCodTer);
        else
          CarregaParticipanteTela(wCidade, wCodCid.empty());
      }
    }
    if (wSemEndereco && (!Trim(wDoc).empty() || !Trim(prPessoas.Item(wIndice).bdNOME).empty())) {
      const int wAnterior = wCodTer;
      if (IsParticipanteExistente(wDoc, prPessoas.Item(wIndice).bdNOME))
        H.SetCodTerLay(wCodTer);
      else
        wCodTer = wAnterior;
    }
    // 14. City still unset: the company's city, unless the note or its participant puts the
    // service in another state of the country (no city of it found): the item's nature follows
    // that state, and the company's city would contradict it (every such item told as of an
    // invalid nature). The entry is then left without city; the confirmation gives it the
    // participant's.
    if (wCidade < 0 && CidadeEmpresa() > 0 && !ServicoEmOutroEstado()) H.SetCODCIDLay(CidadeEmpresa());
    // A note the company already has is not written again, nor are its installments; a stored note
    // that now comes cancelled cancels the stored entry at the confirmation.
    {
      const std::string& wSerie = wSerieNota;
      auto wConsultaGravada = [this](const std::string& s, const std::vector<Variant>& v) {
        return ConsultaDaCorrida(FDAOLancServ->Conexao(), s, v);
      };
      int wChaveGravada = 0;
      const bool wDaTela = FTerceiroTela && FTerceiroTela->GetCodigo() > 0 && H.GetCODTER_Lay() == FTerceiroTela->GetCodigo();
      const int wSitGravada =
          !ServicosGravadosNoMes(wTipoLanReg == 1 ? 0 : 1, wEmissao)
              ? -1
              : SituacaoNotaGravada(wConsultaGravada, FCodEmp, wTipoLanReg == 1 ? 0 : 1, wNumIni, wNumFim, wSerie,
                                    wEmissao, wDoc, H.GetCODTER_Lay(), &wChaveGravada, wDaTela,
                                    FTerceiroTela ? FTerceiroTela->GetCodigo() : 0, H.GetCODTER_Lay() <= 0);
      if (TrataNotaGravada(wSitGravada, wCancelada, wChaveGravada, [&] { return DataCancelamentoNFSe(n.wDtAnulacao); },
                           wNumIni, wEmissao))
        continue;
    }
    // 15.-16. The header is written.
    H.SetCodTipoLay(122);
    SetDadosEspecificosLayoutNFSe(n);
    FCODNATOPSER = std::to_string(n.wNatOPSer);
    if (FIDPulvo > 0) H.SetIDPulvo(FIDPulvo);
    H.SetCodLayout(FCODTIPOISS);
    if (FCodTipoISSExp == 68 && FCodIBGE_Emp == 3549904) H.SetCODTPNFLay(212);
    H.SetSomaRetencoes(wSomaRetencoes);
    H.SetRegistro(false, false);
    if (FDAOLancServ->GetState() == sdEditDAO || FDAOLancServ->GetState() == sdInsertDAO) FDAOLancServ->Post();
    FChaveUltimoLanc = H.GetChaveLancamento();
    FSitUltimoLanc = wCancelada ? 2 : 0;
    FDataUltimoLanc = wEmissao;
    SetDadosISS();
    // 10. The item line.
    EscreveItemCompartilhado(n);
  }
}

void TImportacaoNFSeMGR::CancelaNotaForaDoFiltro(const TNF_SERV& prNota, bool prCancelamento) {
  const std::string wNumero = Trim(prNota.wNrDocInicial);
  const std::string wFim = !Trim(prNota.wNrDocFinal).empty() ? Trim(prNota.wNrDocFinal) : wNumero;
  // The note's key; a city's cancellation names the note by its validation key too, the key its
  // note was stored under when the note's file gave no other.
  std::vector<std::string> wChaves{ChaveNFSeGravada(prNota.wChaveNFSe)};
  if (const std::string v = ChaveNFSeGravada(prNota.wChaveValidacao); !v.empty() && v != wChaves.front())
    wChaves.push_back(v);
  const TDateTime wDataCanc = DataCancelamentoNFSe(prNota.wDtAnulacao);
  // An entry of this run: cancelled as any cancellation of the run cancels it (its date, its
  // installments gone, its values zeroed when the general parameter says so).
  for (const std::string& k : wChaves) {
    TTextoSQL c("BDCODEMP = ");
    c << FCodEmp << " AND BDNUMDOCINI = ";
    c.Literal(wNumero);
    if (CancelaLancamentoDaSessao(c, "BDCODEMP;BDNUMDOCINI;BDNUMDOCFIM;BDCHAVENFE",
                                  {Variant(FCodEmp), Variant(wNumero), Variant(wFim), Variant(k)}, wDataCanc))
      return;
  }
  // A stored entry: listed among the cancelled entries, which the confirmation cancels.
  for (const std::string& k : wChaves) {
    const auto r = ConsultaDaCorrida(FDAOLancServ->Conexao(),
                                     "select first 1 BDCHAVE from OKA_EMP_TMOVSER where BDCODEMP = ? and BDNUMDOCINI = ? "
                                     "and BDNUMDOCFIM = ? and BDCHAVENFE = ?",
                                     {Variant(FCodEmp), Variant(wNumero), Variant(wFim), Variant(k)});
    if (r.empty()) continue;
    ListaLancamentoGravadoCancelado(FCodEmp, static_cast<int>(r[0][0].AsInt64Def()), wDataCanc);
    return;
  }
  // Or the note stored with the digits of its code only, by its number and participant.
  if (const int k = LancamentoChaveSoDigitos(prNota, wNumero, wFim, wChaves); k > 0) {
    ListaLancamentoGravadoCancelado(FCodEmp, k, wDataCanc);
    return;
  }
  // A cancellation of a note the company does not have cancels nothing: told, not dropped.
  if (prCancelamento) {
    const std::string wChave = !Trim(prNota.wChaveValidacao).empty() ? Trim(prNota.wChaveValidacao) : Trim(prNota.wChaveNFSe);
    AddAtencao("Nota não localizada para o cancelamento: nota número " + wNumero +
               (wChave.empty() ? std::string() : ", chave '" + wChave + "'") + ", não gravada nesta empresa; nada foi cancelado.");
  }
}

void TImportacaoNFSeMGR::CarregaParticipanteTela(int& prCidade, bool prSemCidadeNota) {
  TImportacaoLancamentoServico& H = *FImportacaoLancSer;
  if (!FTerceiroTela || FTerceiroTela->GetCodigo() <= 0) return;
  wCodTer = FTerceiroTela->GetCodigo();
  H.SetCodTerLay(wCodTer);
  H.SetAltCodTerLay(0);
  if (!prSemCidadeNota) return;
  const auto r = ConsultaFixaDaCorrida(FDAOLancServ->Conexao(),
                                       "select t.BDCODCID, u.BDSIGLAUF from TTERCEIRO t left join TCIDADE c on c.BDCODCID = "
                                       "t.BDCODCID left join TUF u on u.BDCODUF = c.BDCODUF where t.BDCODTER = ?",
                                       {Variant(wCodTer)});
  if (!r.empty()) {
    if (!r[0][0].IsNull() && r[0][0].AsInt64Def() > 0) {
      prCidade = static_cast<int>(r[0][0].AsInt64Def());
      H.SetCODCIDLay(prCidade);
    }
    wUFTerceiro = r[0][1].IsNull() ? std::string() : Trim(r[0][1].AsString());
    if (!wUFTerceiro.empty()) H.SetUFTerLay(wUFTerceiro);
  }
}

// ---- item line

std::string TImportacaoNFSeMGR::GetAtividadeBH(const std::string& prCodigo) {
  const std::string d = SoNumeros(prCodigo);
  if (d.empty()) return {};
  if (d.size() > 8) return d.substr(0, 4) + "-" + d.substr(4, 1) + "/" + d.substr(5, 2) + "-" + d.substr(7, 2);
  const std::string w = d.size() < 8 ? std::string(8 - d.size() - 1, '0') + d : d.substr(1);
  // Seven characters after the "0": pqr-s/tu-v.
  if (w.size() < 7) return "0" + w;
  return "0" + w.substr(0, 3) + "-" + w.substr(3, 1) + "/" + w.substr(4, 2) + "-" + w.substr(6, 1);
}

std::string TImportacaoNFSeMGR::GetAtividadeRJ(const std::string& prCodigo) {
  const std::string d = SoNumeros(prCodigo);
  if (d.empty()) return {};
  std::vector<std::string> g;
  for (size_t fim = d.size(); fim > 0;) {
    const size_t ini = fim >= 2 ? fim - 2 : 0;
    g.insert(g.begin(), d.substr(ini, fim - ini));
    fim = ini;
  }
  std::string w;
  for (size_t i = 0; i < g.size(); ++i) w += (i ? "." : "") + g[i];
  return w;
}

std::string TImportacaoNFSeMGR::GetAtividadeBHLeiaute(const std::string& prCodigo) {
  std::string w = SoNumeros(prCodigo);
  if (w.size() < 9) w = std::string(9 - w.size(), '0') + w;
  w.insert(4, "-");
  w.insert(6, "/");
  w.insert(9, "-");
  return w;
}

void TImportacaoNFSeMGR::EscreveItemCompartilhado(TNF_SERV& n) {
  TImportacaoItemLancamentoServico& I = *FImportacaoLancSerItens;
  TImportacaoLancamentoServico& H = *FImportacaoLancSer;
  const bool wAutomatica = ExecucaoAutomaticaNFSe(FTipoImportacaoAutomatica);
  const int wNat = GetCFOP();
  I.InicializaVariaveis();
  I.SetCodEmpLay(FCodEmp);
  I.SetChaveLay(FChaveUltimoLanc);
  I.SetTipoISS(FTipoISS);
  I.SetREFLANATVM(StrToIntDef(FormatDateTime("yyyymm", FDataUltimoLanc), 0));
  I.SetCodNatLay(wNat);
  if (FTipoISS == 62 || FTipoISS == 66) {
    if (const int c = CodigoNBS(n.wNBS); c >= 0) I.SetNBSClass(c);
    I.SetIBSBase(n.wBCIBSCBS);
    I.SetIBSAliqMun(n.wIBSMunAliqAplicada);
    I.SetIBSAliqUF(n.wIBSUFAliqAplicada);
    I.SetIBSValor(n.wIBSMunValor + n.wIBSUFValor);
    I.SetIBSNAOTRIB(n.wBaseISSQN - n.wBCIBSCBS);
    I.SetCBSBase(n.wBCIBSCBS);
    I.SetCBSAliq(n.wCBSAliqAplicada);
    I.SetCBSValor(n.wCBSValor);
    I.SetCBSNAOTRIB(n.wBaseISSQN - n.wBCIBSCBS);
  }
  if ((FTipoISS == 15 || FTipoISS == 22 || FTipoISS == 1 || (FTipoISS == 4 && FCodIBGE_Emp == 3525904)) &&
      !Trim(n.wCodAtvSer).empty()) {
    I.SetIDCNAELay(n.wCodAtvSer);
    I.SetBuscarCodAtvCnae(true);
  }
  if (!Trim(n.wIdCNAE).empty() && !Trim(n.wCodAtv).empty()) I.SetIDCNAELay(n.wIdCNAE);
  std::string wAtv;
  if (FTipoISS == 66)
    wAtv = I.GetAtvmValido(n);
  else
    for (const std::string* c : {&n.wCodAtvUnico, &n.wCodAtv, &n.wCodServ, &n.wCodAtvSer})
      if (wAtv.empty() && !Trim(*c).empty()) wAtv = *c;
  if (FCodIBGE_Emp == 3106200 && FTipoImportacaoAutomatica != tiaPulvo && !Trim(n.wCodTribMun).empty())
    wAtv = GetAtividadeBH(n.wCodTribMun);
  if (FCodIBGE_Emp == 3106200) PreencheDadosBHISS();
  if (!wAtv.empty()) I.SetCODMUNATVMLay(GetTratamentoCodATV(wAtv));
  I.SetDescAtivLay("");
  I.SetCodTipoLay(122);
  // Values.
  Currency wContabil = Arredonda2(n.wVlrContabil);
  if (FCODTIPOISS == 6) wContabil = wContabil - n.wVlrDesconto;
  I.SetVlrContabLay(wContabil);
  I.SetBCISSSERLay(n.wBaseISSQN);
  Currency wAliq = n.wAliqISSQN;
  if (wAutomatica && wAliq.Raw() > 0 && wAliq < Currency::FromRaw(990)) wAliq = Currency::FromRaw(wAliq.Raw() * 100);
  I.SetALIQREDISSSERLay(wAliq);
  I.SetVLRISSSERLay(n.wValorISSQN);
  I.SetDescontoLay(n.wVlrDesconto);
  I.SetISENTASISSSERLay(n.wVlrIsentas);
  I.SetOUTRASISSSERLay(n.wVlrOutras);
  I.SetVlrPISLay(n.wVlrPIS_LR);
  I.SetVlrCofinsLay(n.wVlrCofins_LR);
  if (FCODTIPOISS == 21)
    I.SetCODNATOPSERLay(GetCodNatOPLeiauteProprio(H));
  else if (!SoNumeros(n.wTipoNat).empty())
    I.SetCODNATOPSERLay(SoNumeros(n.wTipoNat));
  Currency wIsentas = n.wVlrIsentas, wOutras = n.wVlrOutras;
  const Currency wDiferenca = Arredonda2(n.wVlrContabil) - n.wBaseISSQN;
  if (wIsentas.IsZero() && wOutras.IsZero() && (n.wVlrContabil - n.wBaseISSQN).Raw() > 0) {
    const int s = FDAOLancServItens->GetLancarIsentasOutrasNat(wNat);
    if (s == 0 || s == 2) {
      wOutras = wDiferenca;
      I.SetOUTRASISSSERLay(wOutras);
    } else if (s == 1) {
      wIsentas = wDiferenca;
      I.SetISENTASISSSERLay(wIsentas);
    }
  }
  // IR: the base from the company's rate when the note gives only the value.
  if (PositivoNFSe(n.wValorIRRF) && n.wAliqIRRF.IsZero() && n.wBaseIRRF.IsZero()) {
    const Currency wTaxa = AliquotaIRRFEmpresa();
    I.SetALIQIRSERLay(wTaxa);
    I.SetBCIRSERLay(GetCalculaBaseCalculo(n.wValorIRRF, wTaxa));
  } else {
    I.SetALIQIRSERLay(n.wAliqIRRF);
    I.SetBCIRSERLay(n.wBaseIRRF);
  }
  I.SetVLRIRSERLay(n.wValorIRRF);
  I.SetACREDEDUIRSERLay(n.wVlrAcresIR);
  if (int c = CodigoReceita(FDaoCodRec, n.wCodRecIR, 2); c > 0) I.SetCODRECLay(c);
  if (int c = NaturezaRendimentoNFSe(n.wNatRendIRRF, "IRPJ"); c > 0) I.SetNat_Rend_IRRF(c);
  if (n.wBaseISSQN.IsZero() && (wIsentas + wOutras).Raw() > 0 && (wContabil - (wIsentas + wOutras)).Raw() > 0)
    I.SetBCISSSERLay(wContabil - (wIsentas + wOutras));
  SetDadosEspecificosLayoutNFSeItens(n);
  // The header's withheld ISS as the note gave it (the rows written after the item read it).
  FISSRetidoItem = PositivoNFSe(H.GetVLRRETISSLay());
  if (FISSRetidoItem) I.SetVlrRetISS(H.GetVLRRETISSLay());
  I.SetProdutoUmAUm(FProdutoUmAUm);
  I.SetImportacaoNFSeISS(this);
  I.SetRegistro(true, true, false, false);
  I.SetImportacaoNFSeISS(nullptr);
  if (FCodTipoISSExp == 68 && FCodIBGE_Emp == 3549904) SetDadosSaoJoseDosCampos();
  FSituacaoISS = n.wSituacaoISS;
  SetDadosISSItens();
  if (FTipoISS == 62 || FTipoISS == 66) EscreveIBSCBS(n);
}

void TImportacaoNFSeMGR::EscreveIBSCBS(const TNF_SERV& n) {
  if (!FImportacaoIBSCBS || !FImportacaoLancSerItens) return;
  const int wOrdem = FImportacaoLancSerItens->GetOrdemLancamento();
  if (wOrdem <= 0) return;
  TConexaoBanco& c = FDAOLancServ->Conexao();
  auto wPrimeiro = [&c](const char* prSQL, const Variant& prValor) {
    TConsultaPreparada q(c, prSQL);
    std::vector<std::vector<Variant>> r;
    if (!q.Consulta({prValor}, r) || r.empty()) r.clear();
    return r;
  };
  TImportacaoMovIBSCBSSer& W = *FImportacaoIBSCBS;
  W.InicianizaVariaveis();
  W.SetCODEMPLay(FCodEmp);
  W.SetCHAVELay(FChaveUltimoLanc);
  W.SetORDEMLay(wOrdem);
  W.SetORDEMLANLay(wOrdem);
  auto wInteiro = [](const std::vector<std::vector<Variant>>& r, size_t i) {
    return r.empty() || r[0][i].IsNull() ? 0 : StrToIntDef(Trim(r[0][i].AsString()), 0);
  };
  W.SetINDOPLay(wInteiro(wPrimeiro("select first 1 BDCHAVE from OKA_BASE_TINDOPERACAO where BDCODINDOP = ?", Variant(n.wIndOp)), 0));
  W.SetLOCALIDADELay(wInteiro(wPrimeiro("select first 1 BDCODCID from TCIDADE where BDCODIBGE = ?", Variant(n.wLocalidade)), 0));
  const auto wClass = Trim(n.wcClassTrib).empty()
                          ? std::vector<std::vector<Variant>>()
                          : wPrimeiro("select first 1 BDCODCCLASSTRIB, BDCOD_CST_IBS_CBS from OKA_BASE_TCLASSTRIB where BDCCLASSTRIB = ?",
                                      Variant(Trim(n.wcClassTrib)));
  W.SetCCLASSTRIBLay(wInteiro(wClass, 0));
  W.SetCSTLay(wInteiro(wClass, 1));
  W.SetBASECALCULOLay(n.wBCIBSCBS);
  W.SetIBS_MUN_REDUCAOLay(n.wIBSMunReducao);
  W.SetIBS_MUN_ALIQ_VIGENTELay(n.wIBSMunAliqVigente);
  W.SetIBS_MUN_ALIQ_DIFLay(n.wIBSMunAliqDif);
  W.SetIBS_MUN_DIFERIMENTOLay(n.wIBSMunDiferimento);
  W.SetIBS_MUN_VALORLay(n.wIBSMunValor);
  W.SetIBS_MUN_ALIQ_APLICADALay(n.wIBSMunAliqAplicada);
  W.SetIBS_UF_ALIQ_VIGENTELay(n.wIBSUFAliqVigente);
  W.SetIBS_UF_ALIQ_DIFLay(n.wIBSUFAliqDiferimento);
  W.SetIBS_UF_DIFERIMENTOLay(n.wIBSUFDiferimento);
  W.SetIBS_UF_REDUCAOLay(n.wIBSUFReducao);
  W.SetIBS_UF_ALIQ_APLICADALay(n.wIBSUFAliqAplicada);
  W.SetIBS_UF_VALORLay(n.wIBSUFValor);
  W.SetCBS_ALIQ_VIGENTELay(n.wCBSAliqVigente);
  W.SetCBS_ALIQ_DIFLay(n.wCBSAliqDiferimento);
  W.SetCBS_DIFERIMENTOLay(n.wCBSDiferimento);
  W.SetCBS_VALORLay(n.wCBSValor);
  W.SetCBS_REDUCAOLay(n.wCBSReducao);
  W.SetCBS_ALIQ_APLICADALay(n.wCBSAliqAplicada);
  W.SetCOD_CRED_PRESLay(n.wCODCredPres >= 1 ? n.wCODCredPres : 0);
  W.SetIBS_CRED_PRES_ALIQLay(n.wIBSCredPresAliq);
  W.SetIBS_CRED_PRES_VALORLay(n.wIBSCredPresValor);
  W.SetCBS_CRED_PRES_ALIQLay(n.wCBSCredPresAliq);
  W.SetCBS_CRED_PRES_VALORLay(n.wCBSCredPresValor);
  W.SetRegistro();
}

Currency TImportacaoNFSeMGR::AliquotaIRRFEmpresa() {
  const auto r = ConsultaFixaDaCorrida(FDAOLancServ->Conexao(), "select BDALIQIRRF from TEMPRESAS where BDCODEMP = ?",
                                       {Variant(FCodEmp)});
  if (r.empty() || r[0][0].IsNull()) return Currency();
  return r[0][0].AsCurrency();
}

int TImportacaoNFSeMGR::NaturezaRendimentoNFSe(int prCodigo, const char* prTrib) {
  if (prCodigo <= 0) return 0;
  const auto r = ConsultaFixaDaCorrida(
      FDAOLancServ->Conexao(),
      "select first 1 BDCODNATREND from OKA_BASE_TNATREND where BDCODNATRENDDESC = ? and BDTRIB = ? order by BDCODNATREND",
      {Variant(std::to_string(prCodigo)), Variant(std::string(prTrib))});
  if (r.empty() || r[0][0].IsNull()) return 0;
  return r[0][0].AsInteger();
}

// ---- layout road

void TImportacaoNFSeMGR::SetRegistroDAO() {
  if (!FCdsFieldsImp || !FImportacaoLancSer || !FImportacaoLancSerItens) return;
  TClientDataSet& d = *FCdsFieldsImp;
  // The row's cells read in place (a null one: empty text, zero).
  auto Texto = [&d](const TColunaCDS& c) { return d.AsString(c); };
  auto Moeda = [&d](const TColunaCDS& c) { return d.AsCurrency(c); };
  const std::string wEmp = SoNumeros(FCNPJEmp.empty() ? CNPJEmpresa(false) : FCNPJEmp);
  const std::string wP = SoNumeros(Texto("bdCGCP"_cds)), wT = SoNumeros(Texto("bdCGCT"_cds));
  std::string wDoc;
  const bool wPrestadora = PrestadorEhEmpresaNFSe(wEmp, "", wP), wTomadora = TomadorEhEmpresaNFSe(wEmp, wT);
  if (!wPrestadora && !wTomadora) return;
  if (wTomadora && !wPrestadora) {
    wTipoLanReg = 2;
    wDoc = Texto("bdCGCP"_cds);
  } else {
    wTipoLanReg = 1;
    wDoc = Texto("bdCGCT"_cds);
  }
  if (const std::string w = DocumentoComDigitoErrado(wDoc, wTipoLanReg == 2); !w.empty()) {
    FChaveUltimoLanc = 0;
    AddRecusa(w + " na nota número " + Trim(Texto("bdNRDOCINI"_cds)) + ": a nota não foi importada.");
    return;
  }
  if (FImportacaoClientes && !NumeroDocumentoValido(Texto("bdNRDOCINI"_cds))) return;
  if (!FiltroTipoLanAceita()) return;
  TImportacaoLancamentoServico& H = *FImportacaoLancSer;
  H.InicializaVariaveis();
  H.SetCodEmpLay(FCodEmp);
  auto Numero = [this](const std::string& s) {
    const std::string t = Trim(s);
    if (FTipoISS == 10) return t.size() > 15 ? t.substr(t.size() - 15) : t;
    const std::string n = SoNumeros(t);
    if (n.empty() || n != t) return t;
    const size_t z = n.find_first_not_of('0');
    return z == std::string::npos ? std::string("0") : n.substr(z);
  };
  const std::string wIni = Numero(Texto("bdNRDOCINI"_cds)), wFimTexto = Numero(Texto("bdNRDOCFIM"_cds));
  H.SetNumDocIniLay(Variant(wIni));
  H.SetNumDocFimLay(Variant(wFimTexto.empty() ? wIni : wFimTexto));
  const TDateTime wEmissao = d.Value("bdDTEMISSAO"_cds).IsNull() ? TDateTime(0.0) : d.Value("bdDTEMISSAO"_cds).AsDateTime();
  H.SetDataEmissaoLay(wEmissao);
  H.SetDT_EXE_SERVLay(wEmissao);
  if (wEmissao.Value > 0) H.SetRefLanLay(StrToIntDef(FormatDateTime("yyyymm", wEmissao), 0));
  const std::string wSerie = !Trim(Texto("bdSERIE"_cds)).empty() || !FSerieTela ? Texto("bdSERIE"_cds) : FSerieTela->Text();
  H.SetSerieLay(wSerie);
  if (GetEspecie()) H.SetEspecieLay(Trim(GetEspecie()->Text()));
  H.SetTIPLANLay(wTipoLanReg == 1 ? 0 : 1);
  H.SetChaveNFSeLay(ChaveNFSeGravada(Texto("bdCHAVENFE"_cds)));
  if (d.Value("bdCONDPAG"_cds).IsNull() && FPagamento) {
    const bool wAuto = FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() &&
                       UpperCase(Trim(FDAOEmpresaSQL->CampoTexto("BDLANCAPARCELAAUTO"_dao))) == "TRUE";
    H.SetCondPgtoLay(wAuto ? 1 : FPagamento->ItemIndex());
  } else {
    const int c = d.Value("bdCONDPAG"_cds).IsNull() ? 0 : d.AsInteger("bdCONDPAG"_cds);
    H.SetCondPgtoLay(c < 1 ? 0 : c);
  }
  const int wSit = d.Value("bdCODSITNF"_cds).IsNull() ? 0 : d.AsInteger("bdCODSITNF"_cds);
  // A note the company already has is not written again (as on the shared road); a stored note that
  // now comes cancelled cancels the stored entry at the confirmation.
  {
    auto wConsultaGravada = [this](const std::string& s, const std::vector<Variant>& v) {
      return ConsultaDaCorrida(FDAOLancServ->Conexao(), s, v);
    };
    int wChaveGravada = 0;
    // The participant is chosen after this look, by the document as the participant is registered
    // with it (a CPF written in a CNPJ's field after three zeros is that CPF). A document that names
    // no one (blank, zeros: a consumer not identified) leaves the note to the screen's participant,
    // or, without one, to no participant at all: such a note was stored without participant, and is
    // found among those.
    std::string wDigitos;
    const bool wDocumento = DocumentoDoParticipante(wDoc, wDigitos);
    const bool wTela = FTerceiroTela && FTerceiroTela->GetCodigo() > 0;
    const bool wExterior = Trim(wDoc).empty() && UpperCase(Trim(Texto(wTipoLanReg == 2 ? "bdUFP"_cds : "bdUFT"_cds))) == "EX";
    const bool wSemParticipante = !wTela && !wExterior && !wDocumento;
    const int wSitGravada =
        !ServicosGravadosNoMes(wTipoLanReg == 1 ? 0 : 1, wEmissao)
            ? -1
            : SituacaoNotaGravada(wConsultaGravada, FCodEmp, wTipoLanReg == 1 ? 0 : 1, wIni,
                                  wFimTexto.empty() ? wIni : wFimTexto, wSerie, wEmissao, wDocumento ? wDigitos : wDoc,
                                  0, &wChaveGravada, false, wTela ? FTerceiroTela->GetCodigo() : 0, wSemParticipante);
    auto wDataCanc = [&d] {
      return d.Value("bdDATACANC"_cds).IsNull() ? TDateTime(0.0) : d.Value("bdDATACANC"_cds).AsDateTime();
    };
    if (TrataNotaGravada(wSitGravada, TVerificaoNotasCanceladas::IsCancelada(wSit), wChaveGravada, wDataCanc, wIni,
                         wEmissao))
      return;
  }
  H.SetCODSITNFLay(wSit);
  H.SetVLRRETPISLay(Moeda("BDVLRRETPIS"_cds));
  H.SetVLRRETCOFINSLay(Moeda("BDVLRRETCOFINS"_cds));
  H.SetVLRRETCSOCIALLay(Moeda("BDVLRRETCSOCIAL"_cds));
  H.SetVLRRETISSLay(Moeda("bdVLRRETISS"_cds));
  H.SetVLRINSSLay(Moeda("bdVLRINSS"_cds));
  H.SetVLRMATERIAISLay(Moeda("BDVLRMATERIAIS"_cds));
  H.SetVlrBaseINSS(Moeda("bdVLRSERV"_cds));
  H.SetVLRRETIRLay(Moeda("BDVLRRETIR"_cds));
  H.SetDescontoNotaLay(Moeda("BDDESCONTO"_cds));
  if (!d.Value("bdDATACANC"_cds).IsNull()) H.SetDataCancLay(d.Value("bdDATACANC"_cds).AsDateTime());
  if (FCodTipoISSExp == 68 && FCodIBGE_Emp == 3549904) H.SetCODTPNFLay(212);
  // City of the service.
  FUFLocPrest.clear();
  int wCidade = -1;
  const std::string wCodNota = Trim(Texto("bdCODIBGECIDNOTA"_cds));
  if (!wCodNota.empty() && wCodNota != "0" && ApenasDigitos(wCodNota) && FCidadeSql) {
    const Variant v(StrToIntDef(wCodNota.size() > 9 ? wCodNota.substr(0, 9) : wCodNota, 0));
    if (FCidadeSql->SearchKey("BDCODIBGE", {v}) || FCidadeSql->SearchKey("BDCODFED", {v})) {
      wCidade = FCidadeSql->CampoInteiro("BDCODCID"_dao);
      FUFLocPrest = Trim(FCidadeSql->CampoTexto("BDSIGLAUF"_dao));
      H.SetCODCIDLay(wCidade);
    } else if (TCidadeRegistro c; CidadeNovaDoLocal(FDAOLancServ->Conexao(), wCodNota, std::string(), c) > 0) {
      wCidade = c.Codigo;
      FUFLocPrest = c.SiglaUF;
      H.SetCODCIDLay(wCidade);
    }
  }
  // Participant.
  SetParticipante(wDoc);
  if (wCodTer < 1) {
    CarregaParticipanteTela(wCidade, wCidade < 1);
  } else {
    H.SetCodTerLay(wCodTer);
    H.SetUFTerLay(!FUFLocPrest.empty() ? FUFLocPrest : wUFTerceiro);
    H.SetAltCodTerLay(wAltCodTer);
    if ((wCodNota.empty() && wCodCidTer > 0) || wCodNota == "0") {
      wCidade = wCodCidTer;
      H.SetCODCIDLay(wCodCidTer);
    }
  }
  // Runs without a person at the screen: a participant whose row gives no address (no street
  // type, street or number, "0" being none, and no district) is the one registered already with
  // that document, or, without a usable document, with that name. Not found, the participant the
  // row gave stays (registered now, it is found so by the next run); without one, the screen's.
  if (ExecucaoAutomaticaNFSe(FTipoImportacaoAutomatica) &&
      LinhaSemEnderecoNFSe(Texto(wTipoLanReg == 2 ? "bdENDERECOP"_cds : "bdENDERECOT"_cds),
                           Texto(wTipoLanReg == 2 ? "bdBAIRROP"_cds : "bdBAIRROT"_cds))) {
    const int wAnterior = wCodTer;
    const std::string wNome =
        !Trim(wNomeTer).empty() ? wNomeTer : Trim(Texto(wTipoLanReg == 2 ? "bdRAZAOSOCIALP"_cds : "bdRAZAOSOCIALT"_cds));
    if ((!Trim(wDoc).empty() || !wNome.empty()) && IsParticipanteExistente(FCNPJCPF_OK ? wDoc : std::string(), wNome)) {
      H.SetCodTerLay(wCodTer);
    } else {
      wCodTer = wAnterior;
      if (wCodTer < 1) CarregaParticipanteTela(wCidade, wCidade < 1);
    }
  }
  if (wCidade < 0 && CidadeEmpresa() > 0) H.SetCODCIDLay(CidadeEmpresa());
  const int wTipo = d.Value("bdCODTIPO"_cds).IsNull() ? 0 : d.AsInteger("bdCODTIPO"_cds);
  H.SetCodTipoLay(wTipo < 1 ? 122 : wTipo);
  if (FIDPulvo > 0) H.SetIDPulvo(FIDPulvo);
  H.SetVariasAtividades(FTipoISS == 6 && FFormatoImp == 1);
  H.SetCodAtivMun(Texto("bdCODATIV"_cds));
  H.SetRegistro(false, false);
  if (FDAOLancServ->GetState() == sdEditDAO || FDAOLancServ->GetState() == sdInsertDAO) FDAOLancServ->Post();
  FChaveUltimoLanc = H.GetChaveLancamento();
  FSitUltimoLanc = wSit;
  FDataUltimoLanc = wEmissao;
  SetDadosISS();
  // Item line.
  TImportacaoItemLancamentoServico& I = *FImportacaoLancSerItens;
  const int wNat = GetCFOP();
  I.InicializaVariaveis();
  I.SetCodEmpLay(FCodEmp);
  I.SetChaveLay(FChaveUltimoLanc);
  if (wEmissao.Value > 0) I.SetREFLANATVM(StrToIntDef(FormatDateTime("yyyymm", wEmissao), 0));
  I.SetCodNatLay(wNat);
  std::string wAtv = Texto("bdCODATIV"_cds);
  const int wIBGE = FCodIBGE_Emp;
  if ((wIBGE == 3304557 || wIBGE == 3302403 || wIBGE == 3168002 || wIBGE == 3200607 || wIBGE == 3203205) &&
      !Trim(Texto("bdCODTRIBMUN"_cds)).empty())
    wAtv = Texto("bdCODTRIBMUN"_cds);
  if (!Trim(Texto("bdCODTRIBMUN"_cds)).empty() || wIBGE == 4106902 || wIBGE == 3543402) I.SetIDCNAELay(Texto("bdIDCNAE"_cds));
  I.SetDescAtivLay(Texto("bdDESCATIV"_cds));
  I.SetCodTipoLay(wTipo < 1 ? 122 : wTipo);
  if (wIBGE == 3106200) {
    wAtv = GetAtividadeBHLeiaute(Texto("bdCODTRIBMUN"_cds));
    PreencheDadosBHISS();
  }
  if (!Trim(wAtv).empty()) I.SetCODMUNATVMLay(wAtv);
  I.SetVlrContabLay(Moeda("bdVLRSERV"_cds));
  I.SetBCISSSERLay(Moeda("bdBASEISS"_cds));
  I.SetALIQREDISSSERLay(Moeda("bdALIQISS"_cds));
  I.SetVLROUTRASRETLay(Moeda("BDVLROUTRASRET"_cds));
  I.SetVLRISSSERLay(Moeda("bdVLRISS"_cds));
  I.SetISENTASISSSERLay(Moeda("bdISSISENTAS"_cds));
  I.SetOUTRASISSSERLay(Moeda("bdOUTRASISS"_cds));
  I.SetVlrPISLay(Moeda("BDVLRPIS"_cds));
  I.SetVlrCofinsLay(Moeda("BDVLRCOFINS"_cds));
  if (UpperCase(ClassName()) == "TIMPORTACAOISSIPMDBMGR" || wIBGE == 4106902) I.SetDescontoLay(Moeda("BDDESCONTO"_cds));
  Currency wIsentas = Moeda("bdISSISENTAS"_cds), wOutras = Moeda("bdOUTRASISS"_cds);
  if (wIsentas.IsZero() && wOutras.IsZero() && PositivoNFSe(Moeda("bdISENTASOUTRAS"_cds))) {
    const int s = FDAOLancServItens->GetLancarIsentasOutrasNat(wNat);
    if (s == 0 || s == 2) {
      wOutras = Moeda("bdISENTASOUTRAS"_cds);
      I.SetOUTRASISSSERLay(wOutras);
    } else if (s == 1) {
      wIsentas = Moeda("bdISENTASOUTRAS"_cds);
      I.SetISENTASISSSERLay(wIsentas);
    }
  }
  if (PositivoNFSe(Moeda("bdVLRIR"_cds)) && Moeda("bdALIQIR"_cds).IsZero() && Moeda("bdBASEIR"_cds).IsZero()) {
    const Currency wTaxa = AliquotaIRRFEmpresa();
    I.SetALIQIRSERLay(wTaxa);
    I.SetBCIRSERLay(GetCalculaBaseCalculo(Moeda("bdVLRIR"_cds), wTaxa));
  } else {
    I.SetBCIRSERLay(Moeda("bdBASEIR"_cds));
    I.SetALIQIRSERLay(Moeda("bdALIQIR"_cds));
  }
  I.SetVLRIRSERLay(Moeda("bdVLRIR"_cds));
  I.SetVLRIRITEMSERLay(Moeda("bdVLRIRITEM"_cds));
  if (wIBGE == 3106200)
    I.SetALIQREDBCISSSERLay(Moeda("bdACREDEDUCOES"_cds));
  else
    I.SetACREDEDUIRSERLay(Moeda("bdACREDEDUCOES"_cds));
  const Currency wContabil = Moeda("bdVLRSERV"_cds);
  if (Moeda("bdBASEISS"_cds).IsZero() && (wIsentas + wOutras).Raw() > 0 && (wContabil - (wIsentas + wOutras)).Raw() > 0)
    I.SetBCISSSERLay(wContabil - (wIsentas + wOutras));
  if (!d.Value("bdCODNATOPSER"_cds).IsNull()) I.SetCODNATOPSERLay(std::to_string(d.AsInteger("bdCODNATOPSER"_cds)));
  FISSRetidoItem = PositivoNFSe(H.GetVLRRETISSLay());
  if (FISSRetidoItem) I.SetVlrRetISS(H.GetVLRRETISSLay());
  I.SetProdutoUmAUm(FProdutoUmAUm);
  I.SetImportacaoNFSeISS(this);
  const bool wExistia = I.ExisteRegistro();
  I.SetRegistro(true, true, false, false);
  I.SetImportacaoNFSeISS(nullptr);
  if (FCodTipoISSExp == 68 && FCodIBGE_Emp == 3549904) SetDadosSaoJoseDosCampos();
  if (!wExistia) SetDadosISSItens();
}

void TImportacaoNFSeMGR::pSetaValoresParcelamento(const TNF_SERV& n, const TCLIENTES_FORNECEDORES& p, int prTipoNota) {
  TDadosParcelamentoNFS r;
  r.QtdParcelas = n.wQtdeParcelas;
  r.NumeroParcela = StrToIntDef(Trim(n.wNumeroParcela), 0);
  r.ValorParcela = n.wValorParcela;
  r.DataVencimento = n.wDataVencParc;
  r.DataPagamento = n.wDataBaixa;
  r.ValorDesconto = n.wValorDesconto;
  r.ValorJuros = n.wValorJuros;
  r.ValorMulta = n.wValorMulta;
  r.ValorPago = n.wValorPago;
  r.NumeroDoc = n.wNrDocInicial;
  if (FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty()) {
    r.CodPlanoOnline = FDAOEmpresaSQL->CampoInteiro("BDCODPLANOONLINE"_dao);
    if (FDAOEmpresaSQL->FindField("BDCODPLAPADRAO"_dao)) r.ChaveConfOnline = FDAOEmpresaSQL->CampoInteiro("BDCODPLAPADRAO"_dao);
  }
  r.CodObrSer = StrToIntDef(Trim(n.wCodObra), 0);
  r.CodTerc = StrToIntDef(Trim(p.bdPARTICIPANTE), 0);
  r.NomeTerc = p.bdNOME;
  r.CNPJ = Trim(SoNumeros(p.bdCNPJCPF));
  r.ValorNota = Arredonda2(n.wVlrContabil);
  r.ValorNotaSemRetencao =
      r.ValorNota - n.wVlrPISRet - n.wVlrCofinsRet - n.wVlrCSLLRet - n.wValorIRRF - n.wVlrISSRet - n.wVlrINSS;
  r.TipoLan = prTipoNota == 0 ? 0 : 1;
  std::string wChave = n.wNrDocInicial;
  if (!r.CNPJ.empty()) wChave += "|" + r.CNPJ;
  if (!Trim(r.NomeTerc).empty()) wChave += "|" + UpperCase(Trim(r.NomeTerc));
  FListaDadosParcelamento.emplace_back(wChave, r);
  ++FChaveListaParcelamento;
}

void TImportacaoNFSeMGR::PreencheDadosBHISS() {
  if (!FBHISS || !FDAOLancServ || FChaveUltimoLanc <= 0) return;
  if (FDAOLancServ->GetExisteLancamento()) return;  // the entry was stored before: its row stays
  if (FBHISS->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveUltimoLanc)})) return;
  const bool wCancelada = FSitUltimoLanc == 2;
  const bool wEmitida = wTipoLanReg == 1;
  const bool wRetido = FImportacaoLancSer && PositivoNFSe(FImportacaoLancSer->GetVLRRETISSLay());
  int wCidade = 0;
  if (FDAOLancServ->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveUltimoLanc)}))
    wCidade = FDAOLancServ->CampoInteiro("BDCODCID"_dao);
  const int wEnquadramento = FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() && FDAOEmpresaSQL->FindField("BDCODENQFED"_dao)
                                 ? FDAOEmpresaSQL->CampoInteiro("BDCODENQFED"_dao)
                                 : 0;
  TOKA_EMP_TMOVSERBHISSMGR& B = *FBHISS;
  B.Append();
  B.FieldByName("BDCODEMP"_dao).SetAsInteger(FCodEmp);
  B.FieldByName("BDCHAVE"_dao).SetAsInteger(FChaveUltimoLanc);
  B.SetCODREGESPT(Variant(wCancelada ? 1 : wEnquadramento == 3 ? 2 : wEnquadramento == 4 ? 11 : 10));
  if (wCidade > 0) B.SetCODCID(Variant(wCidade));
  B.SetCODMOD(Variant(wEmitida ? 5 : 31));
  if (wCancelada) {
    B.SetCODTPNE(Variant(1));
    B.SetCODEXISSQN(Variant(1));
  } else if (wEmitida) {
    B.SetCODTPNE(Variant(2));
    B.SetCODEXISSQN(Variant(2));
  }
  if (!wEmitida) {
    B.SetCODSITEX(Variant(1));
    B.SetCODMOTNRET(Variant(wRetido ? 16 : 1));
  }
  B.SetTIPORECISSQN(Variant(wCancelada || wRetido ? 0 : 1));
  if (wCancelada) B.SetCODMOTCAN(Variant(1));
  B.Post();
}

void TImportacaoNFSeMGR::SetDadosSaoJoseDosCampos() {
  if (!FSaoJoseDosCampos || !FDAOLancServ || !FImportacaoLancSerItens || FChaveUltimoLanc <= 0) return;
  if (FDAOLancServ->GetExisteLancamento()) return;  // the entry was stored before: its rows stay
  const int wOrdem = FImportacaoLancSerItens->GetOrdemLancamento();
  if (wOrdem <= 0) return;
  const std::vector<Variant> wChave{Variant(FCodEmp), Variant(FChaveUltimoLanc), Variant(wOrdem)};
  if (FSaoJoseDosCampos->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", wChave)) return;
  const bool wRetido = FISSRetidoItem;
  TOKA_EMP_TMOVSERDSFMGR& D = *FSaoJoseDosCampos;
  D.Append();
  D.FieldByName("BDCODEMP"_dao).SetAsInteger(FCodEmp);
  D.FieldByName("BDCHAVE"_dao).SetAsInteger(FChaveUltimoLanc);
  D.FieldByName("BDORDEM"_dao).SetAsInteger(wOrdem);
  D.FieldByName("BDCODMOTNAORET"_dao).SetAsString("");
  D.FieldByName("BDCODEXIGIBILIDADE"_dao).SetAsInteger(1);
  D.FieldByName("BDCODTIPORECOIMP"_dao).SetAsString(wRetido ? "2" : "1");
  D.Post();
}

bool TImportacaoNFSeMGR::FiltroTipoLanAceita() const {
  // Only "issued" (1) and "received" (2) filter: a combo on "both" or without a choice takes all.
  return (wFiltroTipoLan != 1 && wFiltroTipoLan != 2) || wFiltroTipoLan == wTipoLanReg;
}

void TImportacaoNFSeMGR::SetDadosDMED(const std::string& prDocumento) {
  if (!FDMED || FChaveUltimoLanc <= 0 || !FDAOLancServ) return;
  const auto r = ConsultaFixaDaCorrida(FDAOLancServ->Conexao(),
                                       "select BDTIPODECLARANTEDMED from TEMPRESAS where BDCODEMP = ?", {Variant(FCodEmp)});
  if (r.empty() || r[0][0].IsNull() || r[0][0].AsInt64Def() <= 0) return;
  const std::string wCPF = SoNumeros(Trim(prDocumento));
  if (wCPF.size() != 11 || !TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(wCPF)) return;
  const std::string wMascara = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wCPF);
  TImportacaoMovSerDMED w;
  w.SetDAOMovSerDMED(FDMED);
  w.SetDAOLancServico(FDAOLancServ);
  w.InicializaVariaveis();
  w.SetCodEmpLay(FCodEmp);
  w.SetChaveLay(FChaveUltimoLanc);
  w.SetNomeRespDMEDLay(wNomeTer);
  w.SetNomeRespLay(wNomeTer);
  w.SetCPEFRESPDMEDLay(wMascara);
  w.SetCPFRespLay(wMascara);
  w.SetRegistro(false);
}

int TImportacaoNFSeMGR::CidadeEmpresa() {
  return FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() ? FDAOEmpresaSQL->CampoInteiro("BDCODCID"_dao) : 0;
}

void TImportacaoNFSeMGR::RecuperaServicosComParcelas() {
  if (!ServicosNaSessao()) return;
  std::set<std::string> wNumeros;
  for (const auto& [k, r] : FListaDadosParcelamento)
    if (!Trim(r.NumeroDoc).empty()) wNumeros.insert(Trim(r.NumeroDoc));
  const bool wPlanoEmpresa = FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() &&
                             UpperCase(Trim(TDAOFactory::CampoTexto(FDAOEmpresaSQL, "BDLANCAPARCELAAUTO"))) == "TRUE" &&
                             TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDCODIGOPLA") > 0;
  auto wCondicao = [&]() {
    TTextoSQL c("BDCODEMP = ");
    c << FCodEmp << " AND COALESCE(BDCODSITNF, 0) <> 2 AND (";
    return c;
  };
  // The condition-1 entries a plan gives installments to, in one statement.
  {
    TTextoSQL c = wCondicao();
    c << "BDCONDPGTO = 1";
    if (!wPlanoEmpresa) c << " AND COALESCE(BDCODIGOPLAPLANOTROCA, 0) > 0";
    c << ")";
    RecuperaServicos(c);
  }
  // The named notes, a bounded list of numbers per statement.
  constexpr size_t cLote = 500;
  auto it = wNumeros.begin();
  while (it != wNumeros.end()) {
    TTextoSQL c = wCondicao();
    c << "BDNUMDOCINI IN (";
    for (size_t n = 0; n < cLote && it != wNumeros.end(); ++n, ++it) {
      if (n > 0) c << ", ";
      c.Literal(*it);
    }
    c << "))";
    RecuperaServicos(c);
  }
}

void TImportacaoNFSeMGR::SetDadosFinais() {
  // Once per run (the review and the facade's question both end the run).
  if (FDadosFinaisFeitos) return;
  FDadosFinaisFeitos = true;
  if (FImportacaoLancSer && FImportacaoLancSerItens && FDAOLancServ) {
    // The installments a layout called back for its notes (the company's plan is the entry
    // managers' own).
    if (!FListaDadosParcelamento.empty()) {
      // The installments go to the run's entries wherever they are: of the flushed ones only those
      // that take installments here come back (the notes the records name, and those of condition 1
      // the plan of the company or of the entry gives installments); the others stay staged.
      RecuperaServicosComParcelas();
      TStringListImportacao wLista;
      for (FDAOLancServ->First(); !FDAOLancServ->Eof(); FDAOLancServ->Next()) {
        if (FDAOLancServ->CampoInteiro("BDCODEMP"_dao) != FCodEmp || FDAOLancServ->CampoInteiro("BDCODSITNF"_dao) == 2) continue;
        TDadosCabecalhoSLImportacao h;
        h.CODEMP = FCodEmp;
        h.CHAVE = FDAOLancServ->CampoInteiro("BDCHAVE"_dao);
        h.NUMDOC = FDAOLancServ->CampoTexto("BDNUMDOCINI"_dao);
        // The records of a note are keyed by its number, its participant's document and name as the
        // file gives them: the entry takes the key of the record of its number and participant.
        const std::string wDoc = SoNumeros(FDAOLancServ->CampoTexto("BDCNPJ"_dao));
        for (const auto& [k, r] : FListaDadosParcelamento)
          if (Trim(r.NumeroDoc) == Trim(h.NUMDOC) && (r.CNPJ.empty() || r.CNPJ == wDoc)) {
            h.CNPJ = r.CNPJ;
            h.NOMETER = UpperCase(Trim(r.NomeTerc));
            break;
          }
        h.VALORNOTA = FDAOLancServ->CampoMoeda("BDVALORNOTA"_dao);
        h.DATA = FDAOLancServ->FieldByName("BDDATAEMISSAO"_dao).AsDateTime();
        wLista.AddLancamento(h);
      }
      FImportacaoLancSer->SetDadosParcelamentoAutomatico(FCodEmp, &wLista, FStatusProgresso, &FListaDadosParcelamento);
    }
    // Notes replaced by others of the run, after all notes are written.
    for (const std::string& c : FNotasCanceladas) CancelaChaveNFSe(c, FDataUltimoLanc, true);
    FNotasCanceladas.clear();
    FImportacaoLancSerItens->SetDadosFinaisImportacao(FCodEmp);
  }
  // Cities and natures of the run's entries, whatever path confirms them.
  AtualizaCidadeLancamento();
  GravaEventosCancelamento();
}

bool TImportacaoNFSeMGR::TrataNotaGravada(int prSitGravada, bool prCancelada, int prChaveGravada,
                                          const std::function<TDateTime()>& prDataCanc, const std::string& prNumero,
                                          TDateTime prEmissao) {
  if (prSitGravada < 0) return false;
  FChaveUltimoLanc = 0;
  if (prCancelada && !TVerificaoNotasCanceladas::IsCancelada(prSitGravada))
    ListaLancamentoGravadoCancelado(FCodEmp, prChaveGravada, prDataCanc());
  else if (FGravadasAvisadas.insert({FCodEmp, prChaveGravada}).second)
    AddAtencao(MsgNotaJaLancadaNFSe(Trim(prNumero), FormatDateTime("dd/mm/yyyy", prEmissao)));
  return true;
}

}  // namespace escrita
