#include "platform/kvt/dao/ContabilizacaoMGR.h"

#include <algorithm>
#include <memory>

#include "platform/kvt/dao/BlocoChaves.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/DadosDAO.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

void LeLinhaContaOnline(const std::vector<Variant>& prLinha, TConf_Online_Lista& prContas) {
  auto wInteiro = [](const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); };
  prContas.wChave = wInteiro(prLinha[0]);
  prContas.wDebitoProv = wInteiro(prLinha[1]);
  prContas.wCreditoProv = wInteiro(prLinha[2]);
  prContas.wChaveConfig = wInteiro(prLinha[3]);
  prContas.wHistoricoProv = wInteiro(prLinha[4]);
  prContas.wCompHistProv = prLinha[5].AsStringDef();
  prContas.wContaPartD = wInteiro(prLinha[6]);
  prContas.wContaPartC = wInteiro(prLinha[7]);
  prContas.wDebitoPgto = wInteiro(prLinha[8]);
  prContas.wCreditoPgto = wInteiro(prLinha[9]);
  prContas.wContabilizaCFOP = UpperCase(Trim(prLinha[10].AsStringDef())) != "FALSE";
  // A classification the configuration states; otherwise the caller's stays.
  if (const std::string c = Trim(prLinha[11].AsStringDef()); !c.empty()) prContas.wClassifBusca = c;
}

std::optional<std::vector<Variant>> LeContaOnline(TConexaoBanco& prConexao, int prPlano, const std::string& prFormula,
                                                  int prReferencia) {
  if (prFormula.empty() || prPlano <= 0) return std::nullopt;
  TTextoSQL w("select first 1 ");
  w << TTextoSQL::TTrecho(kColunasContaOnline) << " from TCONF_CONTAS_ONLINE where BDCODPLANOONLINE = " << prPlano
    << " and upper(BDFORMULA) = ";
  w.Literal(UpperCase(prFormula));
  w << " and coalesce(upper(BDATIVA), 'TRUE') <> 'FALSE' and (BDREFINI is null or BDREFINI <= " << prReferencia
    << ") and (BDREFFIM is null or BDREFFIM >= " << prReferencia << ") order by BDCHAVE";
  auto wLinhas = prConexao.ConsultaSQL(w.Texto());
  if (wLinhas.empty()) return std::nullopt;
  return std::move(wLinhas[0]);
}

bool ProcuraContaOnline(TConexaoBanco& prConexao, int prPlano, const std::string& prFormula, int prReferencia,
                        TConf_Online_Lista& prContas) {
  const auto wLinha = LeContaOnline(prConexao, prPlano, prFormula, prReferencia);
  if (!wLinha) return false;
  LeLinhaContaOnline(*wLinha, prContas);
  return true;
}

std::string GetComplementoHistorico(const std::vector<std::pair<std::string, std::string>>& prComplemento,
                                    const std::string& prModelo) {
  // Longer tags first, so that a tag that begins another never takes its place.
  std::vector<const std::pair<std::string, std::string>*> wTags;
  for (const auto& t : prComplemento)
    if (!t.first.empty()) wTags.push_back(&t);
  std::stable_sort(wTags.begin(), wTags.end(), [](auto* a, auto* b) { return a->first.size() > b->first.size(); });
  std::string w;
  for (size_t i = 0; i < prModelo.size();) {
    bool wTrocou = false;
    for (auto* t : wTags)
      if (prModelo.compare(i, t->first.size(), t->first) == 0) {
        w += t->second;
        i += t->first.size();
        wTrocou = true;
        break;
      }
    if (!wTrocou) w += prModelo[i++];
  }
  return w;
}

TContabilizacaoMGR::TContabilizacaoMGR(TDAOFactory* prDAO, int prTipoIntegracao)
    : TComponent(prDAO), FDAO(prDAO), FTipoIntegracao(prTipoIntegracao) {}

void TContabilizacaoMGR::AddInsert_Adicional(const std::string& prSQL) {
  if (!prSQL.empty()) FInsertAdicional.push_back(prSQL);
}

void TContabilizacaoMGR::ExecutaInsert_Adicional() {
  std::vector<std::string> wFila;
  wFila.swap(FInsertAdicional);
  std::map<size_t, TLinhaPreparada> wLinhas;
  wLinhas.swap(FLinhasPreparadas);
  FChaves.clear();
  FTransacoes.clear();
  TConexaoBanco& wCon = FDAO->Conexao();
  if (wLinhas.empty()) {
    for (const std::string& s : wFila) wCon.ExecSQL(s);
    return;
  }
  // The postings and their account-update rows through two statements prepared once (kept by the
  // object, as its own rows' statements are), in the queue's order; everything in one transaction
  // (the open one, or one of its own).
  static const char* const cComandos[][2] = {
      {"ContabilizacaoMGR.Lancamento",
       "insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDCODPLAPADRAO, BDDEBITO, BDCREDITO, BDCODHIST, BDCODTPHI, "
       "BDDATA, BDVALOR, BDCOMPL, BDDATALAN, BDTIPOLAN, BDTRANFECHADA, BDTRANSACAO, BDDCTO, BDCODUSU, BDCODTERCEIROD, "
       "BDCODTERCEIROC) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, current_date, ?, 'TRUE', ?, ?, ?, ?, ?)"},
      {"ContabilizacaoMGR.UpdateConta",
       "insert into TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLANOONLINE, BDCHAVE, BDTIPOLAN, BDCLASSIFBUSCA) "
       "values (?, ?, ?, ?, 0, ?)"}};
  TEscopoTransacao wTransacao(wCon);
  TDadosDAO& d = *FDAO->FDados;
  std::vector<const Variant*> wValores;
  for (size_t i = 0; i < wFila.size(); ++i) {
    auto it = wLinhas.find(i);
    if (it == wLinhas.end()) {
      wCon.ExecSQL(wFila[i]);
      continue;
    }
    const auto& c = cComandos[it->second.Comando];
    wValores.clear();
    for (const Variant& v : it->second.Valores) wValores.push_back(&v);
    d.Executa(d.Prepara(c[0], c[1]), wValores);
  }
  wTransacao.Commit();
}

void TContabilizacaoMGR::AddScript_Adicional(const std::vector<std::string>& prScript) {
  for (const std::string& l : prScript) {
    std::string s = Trim(l);
    while (!s.empty() && (s.back() == ';' || s.back() == ' ' || s.back() == '\n' || s.back() == '\r' ||
                          s.back() == '\t'))
      s.pop_back();
    if (s.empty() || SameText(s, "COMMIT WORK") || SameText(s, "COMMIT")) continue;
    FInsertAdicional.push_back(s);
  }
}

void TContabilizacaoMGR::Contabilizar(const std::vector<std::string>& prExclusoes) {
  TConexaoBanco& wCon = FDAO->Conexao();
  const bool wPropria = !wCon.InTransaction();
  if (wPropria) wCon.StartTransaction();
  try {
    for (const std::string& s : prExclusoes)
      if (!Trim(s).empty()) wCon.ExecSQL(s);
    ExecutaInsert_Adicional();
    if (wPropria) wCon.Commit();
  } catch (...) {
    FInsertAdicional.clear();
    FLinhasPreparadas.clear();
    FChaves.clear();
    FTransacoes.clear();
    if (wPropria) wCon.Rollback();
    throw;
  }
}

bool TContabilizacaoMGR::GetPodeContabilizar(int prEmpresa, int /*prTipoIntegracao*/, TDateTime prData) {
  if (prEmpresa <= 0 || prData.IsEmpty()) return false;
  // A company found registered once stays so for this engine (asked for every item posted).
  if (FEmpresasCadastradas.count(prEmpresa)) return true;
  TTextoSQL w("select count(*) from TEMPRESAS where BDCODEMP = ");
  w << prEmpresa;
  if (FDAO->Conexao().ValorSQL(w.Texto()).AsInt64Def() == 0) return false;
  FEmpresasCadastradas.insert(prEmpresa);
  return true;
}

bool TContabilizacaoMGR::GetPodeContabilizarBaixaParcela(int prEmpresa, TDateTime prData, int prTipoIntegracao) {
  if (!GetPodeContabilizar(prEmpresa, prTipoIntegracao, prData)) return false;
  // System 3: this fiscal module. A lock of one process or one user does not close the period.
  TTextoSQL w("select count(*) from TBLOQUEIO_LANCAMENTO where BDCODEMP = ");
  w << prEmpresa;
  w << " and BDSISTEMA = 3 and (BDPROCESSO is null or BDPROCESSO = '') and BDCODUSU is null and BDDATAINI <= ";
  w.Data(prData) << " and BDDATAFIM >= ";
  w.Data(prData);
  return FDAO->Conexao().ValorSQL(w.Texto()).AsInt64Def() == 0;
}

bool TContabilizacaoMGR::ContaPodeContabilizar(int /*prEmpresa*/, int prDebito, int prCredito, TDateTime /*prData*/,
                                               const std::string& prTela, TInconsistencias_KVT* prLista) {
  if (prDebito > 0 || prCredito > 0) return true;
  if (prLista)
    prLista->Add_Erro_Contabil(prTela + ": nenhuma conta de débito ou crédito configurada para a contabilização.", 0,
                               "");
  return false;
}

namespace ContabilizacaoMGR_ {

const TTabelaChave& TabelaLancamentos() {
  static const TTabelaChave w{"QNAB_EMPRESAS_TLAN", "BDCHAVE", "BDCODEMP"};
  return w;
}

// Blocks of the posting keys an engine takes one by one: doubled at each new block of the company
// up to this size, so that a save of a few postings reserves about as many keys as it uses and a
// long run asks for a block rarely.
constexpr int cMaiorBlocoChaves = 1024;

}  // namespace ContabilizacaoMGR_

int TContabilizacaoMGR::ProximaChaveLancamento(int prEmpresa) {
  TBlocoChaves& b = FBlocosChaves[prEmpresa];
  if (b.Proxima == 0 || b.Proxima > b.Ultima) {
    b.Tamanho = b.Tamanho < 1 ? 1 : std::min(b.Tamanho * 2, ContabilizacaoMGR_::cMaiorBlocoChaves);
    b.Ultima = GetChaveLancamento(prEmpresa, b.Tamanho) + b.Tamanho - 1;
    b.Proxima = b.Ultima - b.Tamanho + 1;
  }
  return b.Proxima++;
}

int TContabilizacaoMGR::GetChaveLancamento(int prEmpresa, int prQtd, bool /*prOnline*/) {
  if (prQtd < 1) prQtd = 1;
  const int64_t wUltima = ReservaBlocoChaves(FDAO->Conexao(), "GEN_CHAVE_LANCAMENTOCONTABIL",
                                             ContabilizacaoMGR_::TabelaLancamentos(), prEmpresa, prQtd);
  return static_cast<int>(wUltima - prQtd + 1);
}

int TContabilizacaoMGR::GetChaveTransacao(int /*prEmpresa*/, int prQtd) {
  if (prQtd < 1) prQtd = 1;
  return static_cast<int>(FDAO->Conexao().GenId("GEN_CHAVE_TRANSACAOCONTABIL", prQtd));
}

void TContabilizacaoMGR::GetDadosEmpresaItemOnline(TComponent* /*prOwner*/, TTipoIntImp& prTipos, int prEmpresa,
                                                   int prReferencia, int /*prTipo*/, bool /*prFlag*/) {
  prTipos = LeTipoIntImp(FDAO->Conexao(), prEmpresa, prReferencia);
}

std::pair<int, int> TContabilizacaoMGR::LePlanosEmpresa(TConexaoBanco& prConexao, int prEmpresa, int prReferencia) {
  TTextoSQL r("select first 1 BDCODPLAPADRAO, BDCODHIST from TEMPRESAS_REF where BDCODEMP = ");
  r << prEmpresa;
  if (prReferencia > 0) r << " and BDREFEMP <= " << prReferencia;
  r << " order by BDREFEMP desc";
  const auto w = prConexao.ConsultaSQL(r.Texto());
  if (w.empty()) return {0, 0};
  auto wInteiro = [](const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); };
  return {wInteiro(w[0][0]), wInteiro(w[0][1])};
}

TTipoIntImp TContabilizacaoMGR::LeTipoIntImp(TConexaoBanco& prConexao, int prEmpresa, int prReferencia) {
  auto wInteiro = [](const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); };
  TTipoIntImp t;
  TTextoSQL w("select first 1 BDCODPLANOONLINE, BDTIPOINTDESCONTO, BDCONTPARCPISCOFRC from OKA_EMP_TPARLANCAMENTOS "
              "where BDCODEMP = ");
  w << prEmpresa;
  if (prReferencia > 0) w << " and BDREFERENCIA <= " << prReferencia;
  w << " order by BDREFERENCIA desc";
  const auto wPar = prConexao.ConsultaSQL(w.Texto());
  if (!wPar.empty()) {
    t.FCODPLANOONLINE = wInteiro(wPar[0][0]);
    if (wInteiro(wPar[0][1]) == 1) t.FTIPOINTDESCONTO = tiNotaCFOPDesc;
    t.ContParcPisCofRC = !wPar[0][2].IsNull() && SameText(Trim(wPar[0][2].AsString()), "TRUE");
  }
  if (t.FCODPLANOONLINE > 0) {
    TTextoSQL c("select BDTIPOINTICMS, BDTIPOINTIPI, BDTIPOINTPIS, BDTIPOINTCOFINS, BDTIPOINTIR, BDTIPOINTISS, "
                "BDTIPOINTRETPCC, BDTIPOINTRETIR, BDTIPOINTRETIRTOM from TPLANO_CONF_ONLINE where BDCODPLANOONLINE = ");
    c << t.FCODPLANOONLINE;
    const auto wConf = prConexao.ConsultaSQL(c.Texto());
    if (!wConf.empty()) {
      const auto& l = wConf[0];
      t.FTIPOINTICMS = wInteiro(l[0]);
      t.FTIPOINTIPI = wInteiro(l[1]);
      t.FTIPOINTPIS = wInteiro(l[2]);
      t.FTIPOINTCOFINS = wInteiro(l[3]);
      t.FTIPOINTIR = wInteiro(l[4]);
      t.FTIPOINTISS = wInteiro(l[5]);
      t.FTIPOINTRETPCC = wInteiro(l[6]);
      t.FTIPOINTRETIR = wInteiro(l[7]);
      t.FTIPOINTRETIRTOM = wInteiro(l[8]);
    }
  }
  TTextoSQL e("select first 1 BDCODENQFED from TENQFED where BDCODEMP = ");
  e << prEmpresa;
  if (prReferencia > 0) e << " and BDREFEMP <= " << prReferencia;
  e << " order by BDREFEMP desc";
  t.CodEnqFed = wInteiro(prConexao.ValorSQL(e.Texto()));
  return t;
}

int TContabilizacaoMGR::TransacaoDe(const std::string& prTransacao) {
  // A number reserved by GetChaveTransacao (digits only) is the transaction itself, so that postings
  // saved apart (a grouped settlement run) share it.
  if (!prTransacao.empty() && prTransacao.size() < 10 &&
      std::all_of(prTransacao.begin(), prTransacao.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::stoi(prTransacao);
  auto it = FTransacoes.find(prTransacao);
  if (it != FTransacoes.end()) return it->second;
  const int w = static_cast<int>(FDAO->Conexao().GenId("GEN_CHAVE_TRANSACAOCONTABIL", 1));
  FTransacoes.emplace(prTransacao, w);
  return w;
}

int TContabilizacaoMGR::AddLancamento(const TLancamentoOnline& L, const std::string& prInsertVinculo) {
  if (L.Debito <= 0 && L.Credito <= 0)
    throw Exception("Lançamento contábil sem conta de débito nem de crédito: contabilização não gerada.");
  if (L.Valor.Raw() <= 0) throw Exception("Lançamento contábil sem valor: contabilização não gerada.");
  const int wChave = ProximaChaveLancamento(L.Empresa);
  auto wInt = [](TTextoSQL& w, int v) {
    if (v > 0)
      w << v;
    else
      w << "null";
  };
  TTextoSQL w(
      "insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDCODPLAPADRAO, BDDEBITO, BDCREDITO, BDCODHIST, BDCODTPHI, "
      "BDDATA, BDVALOR, BDCOMPL, BDDATALAN, BDTIPOLAN, BDTRANFECHADA, BDTRANSACAO, BDDCTO, BDCODUSU, BDCODTERCEIROD, "
      "BDCODTERCEIROC) values (");
  w << L.Empresa << ", " << wChave << ", ";
  wInt(w, L.CodPlaPadrao);
  w << ", ";
  wInt(w, L.Debito);
  w << ", ";
  wInt(w, L.Credito);
  w << ", ";
  wInt(w, L.CodHist);
  w << ", ";
  // The standard history only means something inside a history plan.
  wInt(w, L.CodHist > 0 ? L.Historico : 0);
  w << ", ";
  w.Data(L.Data);
  w << ", " << L.Valor << ", ";
  w.Literal(L.Complemento.substr(0, 250));
  const int wTransacao = TransacaoDe(L.Transacao);
  w << ", current_date, " << FTipoIntegracao << ", 'TRUE', " << wTransacao << ", ";
  w.Literal(L.Documento.substr(0, 20));
  w << ", ";
  wInt(w, L.Usuario);
  w << ", ";
  wInt(w, L.TerceiroDebito);
  w << ", ";
  wInt(w, L.TerceiroCredito);
  w << ")";
  FInsertAdicional.push_back(w.Texto());
  {
    auto wIntN = [](int v) { return v > 0 ? Variant(v) : Variant(); };
    FLinhasPreparadas.emplace(
        FInsertAdicional.size() - 1,
        TLinhaPreparada{0,
                        {Variant(L.Empresa), Variant(wChave), wIntN(L.CodPlaPadrao), wIntN(L.Debito), wIntN(L.Credito),
                         wIntN(L.CodHist), wIntN(L.CodHist > 0 ? L.Historico : 0),
                         L.Data.IsEmpty() ? Variant() : Variant(L.Data), Variant(L.Valor),
                         Variant(Utf8SomenteWin1252(L.Complemento.substr(0, 250))), Variant(FTipoIntegracao),
                         Variant(wTransacao), Variant(Utf8SomenteWin1252(L.Documento.substr(0, 20))), wIntN(L.Usuario),
                         wIntN(L.TerceiroDebito), wIntN(L.TerceiroCredito)}});
  }
  if (L.CodImovRur != 0 || L.TipMov != 0 || L.CtaCor != 0 || L.CodTerPR != 0 || L.TipDoc != 0 || L.TipLan != 0 ||
      L.TipOpe != 0) {
    TTextoSQL p("insert into QNAB_EMPRESAS_TLANPR (BDCODEMP, BDCHAVE, BDCODIMOVRUR, BDTIPMOV, BDCTACOR, BDCODTER, "
                "BDTIPDOC, BDTIPLAN, BDTIPOPE) values (");
    p << L.Empresa << ", " << wChave << ", " << L.CodImovRur << ", " << L.TipMov << ", ";
    wInt(p, L.CtaCor);
    p << ", " << L.CodTerPR << ", " << L.TipDoc << ", " << L.TipLan << ", " << L.TipOpe << ")";
    FInsertAdicional.push_back(p.Texto());
  }
  if (!prInsertVinculo.empty())
    FInsertAdicional.push_back(StringReplace(prInsertVinculo, "<GetChave>", std::to_string(wChave), {rfReplaceAll}));
  // The account-update row of every posting, in the books it was made in: the configuration's
  // search classification tells a later re-accounting the posting's family (a row written without
  // one takes its configuration's in the database).
  {
    TTextoSQL u("insert into TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLANOONLINE, BDCHAVE, BDTIPOLAN, "
                "BDCLASSIFBUSCA) values (");
    u << L.Empresa << ", " << wChave << ", " << std::max(L.PlanoOnline, 0) << ", " << std::max(L.ChaveConfig, 0)
      << ", 0, ";
    if (L.ClassifBusca.empty())
      u << "null";
    else
      u.Literal(L.ClassifBusca.substr(0, 60));
    u << ")";
    FInsertAdicional.push_back(u.Texto());
    FLinhasPreparadas.emplace(
        FInsertAdicional.size() - 1,
        TLinhaPreparada{1,
                        {Variant(L.Empresa), Variant(wChave), Variant(std::max(L.PlanoOnline, 0)),
                         Variant(std::max(L.ChaveConfig, 0)),
                         L.ClassifBusca.empty() ? Variant() : Variant(Utf8SomenteWin1252(L.ClassifBusca.substr(0, 60)))}});
  }
  FChaves.push_back(wChave);
  return wChave;
}

TContabilizacaoMGR* TDAOFactory::Criar_Contabilizacao(int prTipoIntegracao) {
  if (!FContabilizacao) FContabilizacao = new TContabilizacaoMGR(this, prTipoIntegracao);
  return FContabilizacao;
}

void TDAOFactory::PreparaOnLineGravacao() {
  // The on-line step of the row being saved (a typed entry, inserted or changed, written by its Post
  // or by the save of the rows held in memory; imports post through their sessions). What it queues
  // runs after the rows are written, in the same transaction.
  if (!FContabilizacao) return;
  // A save that rolls back leaves nothing queued for the next one (it queues its statements again).
  std::weak_ptr<char> wVida = FDados->Vida;
  TContabilizacaoMGR* wContab = FContabilizacao;
  Conexao().AoTerminarTransacao([wVida, wContab](bool prConfirmada) {
    if (!prConfirmada && !wVida.expired()) wContab->LimpaInsert_Adicional();
  });
  if (FTypePost == tpIntegracao) return;
  const TRegistro* r = FDados->RegistroAtual();
  if (!r || !r->Pendente) return;
  try {
    if (!OnLine()) throw Exception("Contabilização on-line do registro não concluída: gravação cancelada.");
  } catch (...) {
    FContabilizacao->LimpaInsert_Adicional();
    throw;
  }
}

void TDAOFactory::ExecutaOnLineGravacao() {
  if (FContabilizacao) FContabilizacao->ExecutaInsert_Adicional();
}

void TContabilizacaoMGR::AddReteioCC(int prEmpresa, int prChave, int prCodCentro, int prCodTpCC, char prDebCred,
                                     Currency prValor, Currency prPercentual, const std::string& /*prTexto*/,
                                     int prCodEmpSCP) {
  if (prDebCred != 'D' && prDebCred != 'C') throw Exception("Lado do centro de custo inválido.");
  const int wEmpresa = prCodEmpSCP > 0 ? prCodEmpSCP : prEmpresa;
  TTextoSQL w("insert into QNAB_EMPRESAS_TLANCC (BDCODEMP, BDCHAVE, BDORDEM, BDCODCENTRO, BDCODTPCC, BDDEBCRED, "
              "BDVALOR, BDPERCENTUAL) select ");
  w << wEmpresa << ", " << prChave << ", coalesce(max(BDORDEM), 0) + 1, " << prCodCentro << ", " << prCodTpCC << ", ";
  w.Literal(std::string(1, prDebCred));
  w << ", " << prValor << ", " << prPercentual << " from QNAB_EMPRESAS_TLANCC where BDCODEMP = " << wEmpresa
    << " and BDCHAVE = " << prChave << " and BDDEBCRED = ";
  w.Literal(std::string(1, prDebCred));
  AddInsert_Adicional(w.Texto());
}

// ---- postings of a run of assessed values

std::string TContabilizacaoMGR::GetClassificacaoTitulo(TTipoConfigTituloOnline prTitulo) {
  switch (prTitulo) {
    case tcoNaturezas: return "03.001.000000002";
    case tcoAPUICMS: return "03.002.000000002";
    case tcoAPUIPI: return "03.002.000000003";
    case tcoAPUPIS: return "03.002.000000004";
    case tcoAPUCOFINS: return "03.002.000000005";
    case tcoAPUIRLP: return "03.002.000000006";
    case tcoAPUCIAP: return "03.002.000000007";
    case tcoAPUGIAST: return "03.002.000000008";
    default: return "";
  }
}

TConf_Online_Lista TContabilizacaoMGR::GetContasFormula(int prPlano, const std::string& prFormula, TDateTime prData,
                                                       TTipoConfigTituloOnline prTitulo) {
  TConf_Online_Lista w;
  w.wFormula = prFormula;
  w.wFormulaBusca = prFormula;
  w.wPlanoOnline = prPlano;
  w.wClassifTitulo = GetClassificacaoTitulo(prTitulo);
  const int wReferencia = prData.IsEmpty() ? 0 : YearOf(prData) * 100 + MonthOf(prData);
  if (prPlano == FPlanoCarregado && wReferencia == FReferenciaCarregada) {
    auto i = FContasCarregadas.find(UpperCase(prFormula));
    if (i != FContasCarregadas.end()) {
      LeLinhaContaOnline(i->second, w);
      return w;
    }
  }
  ProcuraContaOnline(FDAO->Conexao(), prPlano, prFormula, wReferencia, w);
  return w;
}

void TContabilizacaoMGR::CarregaPlanoContabilizacao(int prPlano, const std::vector<std::string>& prClassificacoes,
                                                     int prReferencia) {
  FContasCarregadas.clear();
  FPlanoCarregado = prPlano;
  FReferenciaCarregada = prReferencia;
  if (prPlano <= 0 || prClassificacoes.empty()) return;
  TTextoSQL w("select ");
  w << TTextoSQL::TTrecho(kColunasContaOnline) << ", upper(BDFORMULA) from TCONF_CONTAS_ONLINE where BDCODPLANOONLINE = "
    << prPlano << " and coalesce(upper(BDATIVA), 'TRUE') <> 'FALSE' and (BDREFINI is null or BDREFINI <= "
    << prReferencia << ") and (BDREFFIM is null or BDREFFIM >= " << prReferencia << ") and (";
  bool wPrimeira = true;
  for (const std::string& c : prClassificacoes) {
    if (!wPrimeira) w << " or ";
    wPrimeira = false;
    w << "BDCLASSIFBUSCA like ";
    w.Literal(c + ".%");
  }
  w << ") order by BDCHAVE desc";
  // Descending keys: the lowest key of a formula is the one kept, as a lookup answers.
  for (auto& wLinha : FDAO->Conexao().ConsultaSQL(w.Texto())) {
    std::string wFormula = wLinha.back().AsStringDef();
    wLinha.pop_back();
    FContasCarregadas[wFormula] = std::move(wLinha);
  }
}

std::string TContabilizacaoMGR::GetTextoContaNaoConfigurada(TipoLanOnline prTipo) {
  // The kinds of the natures' amounts (TTipoOnlineNat): value and ICMS, FCP and DIFAL.
  switch (static_cast<int>(prTipo)) {
    case 0:
    case 1: return "Contas não configuradas para o lançamento da natureza de operação";
    case 21: return "Contas não configuradas para o FCP da UF de destino";
    case 22: return "Contas não configuradas para o DIFAL da UF de destino";
    case 23: return "Contas não configuradas para o DIFAL da UF de origem";
    default: break;
  }
  switch (prTipo) {
    case ttoApuICMSEntradas: return "Contas não configuradas para os créditos da apuração do ICMS";
    case ttoApuICMSSaidas: return "Contas não configuradas para os débitos da apuração do ICMS";
    case ttoApuICMSCompensacao: return "Contas não configuradas para a compensação da apuração do ICMS";
    case ttoApuICMSDifAliq: return "Contas não configuradas para o diferencial de alíquota da apuração do ICMS";
    case ttoApuICMSST: return "Contas não configuradas para o ICMS ST da apuração";
    case ttoApuICMSOutrosCreditos: return "Contas não configuradas para os outros créditos da apuração do ICMS";
    case ttoApuICMSOutrosDebitos: return "Contas não configuradas para os outros débitos da apuração do ICMS";
    case ttoEstornoCredito: return "Contas não configuradas para o estorno de créditos da apuração do ICMS";
    case ttoFUMDES:
    case ttoFUMDESDEV:
    case ttoFUMDESCOMP: return "Contas não configuradas para o FUMDES da apuração do ICMS";
    case ttoFUNSOC:
    case ttoFUNSOCDEV:
    case ttoFUNSOCCOMP: return "Contas não configuradas para o Fundo Social da apuração do ICMS";
    case ttoApuPISDebito: return "Contas não configuradas para os débitos da apuração do PIS";
    case ttoApuPISCredito: return "Contas não configuradas para os créditos da apuração do PIS";
    case ttoApuPISCompensacao: return "Contas não configuradas para a compensação da apuração do PIS";
    case ttoApuCOFINSDebito: return "Contas não configuradas para os débitos da apuração da Cofins";
    case ttoApuCOFINSCredito: return "Contas não configuradas para os créditos da apuração da Cofins";
    case ttoApuCOFINSCompensacao: return "Contas não configuradas para a compensação da apuração da Cofins";
    default: return "Contas não configuradas para o lançamento da apuração";
  }
}

}  // namespace escrita
