// The state declarations' data of a company that the "apurar" and "exportar" commands of the DAPI and
// of the GIA-ES, GIA-PR, GIA-RJ, GIA-RO and GIA-ST read: "empresa gia-estadual" (the plan of a state's
// parameters from a month, and the state's own parameters), "empresa ocorrencia-gia" (a GIA-RJ or
// GIA-RO occurrence, its order issued by the server), "empresa gia-st" (whether and by which
// configuration the company's GIA-ST is assessed, EC 87/2015), "empresa substituto" (a registration
// as substitute taxpayer in another state) and "empresa ajuste-gia-st" (an adjustment entry of the
// GIA-ST, its key issued by the server). Each run writes in one transaction: all of it or nothing.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "export/estaduais/uOKA_EMP_TGIARJGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIAROGERDBMGR.h"
#include "export/estaduais/uOKA_EMP_TGIASTGERDBMGR.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace EmpresaDeclaracoesEstaduais_ {

const char* const cNadaGravado = "nada foi gravado.";

// A month AAAAMM of option prOpcao.
int LeMes(const TValoresOpcoes& prOpcoes, const std::string& prOpcao) {
  const std::string t = Trim(prOpcoes.at(prOpcao));
  int w = 0;
  if (t.size() != 6 || t.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(t, w) ||
      w / 100 < 1900 || w % 100 < 1 || w % 100 > 12)
    throw EUsoComando("Mês inválido em " + prOpcao + ": \"" + t + "\" (use AAAAMM, por exemplo 202403).");
  return w;
}

// A whole number from prMinimo to prMaximo of option prOpcao (absent: none).
std::optional<int> LeInteiro(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, int prMinimo, int prMaximo) {
  if (!prOpcoes.count(prOpcao)) return std::nullopt;
  const std::string t = Trim(prOpcoes.at(prOpcao));
  int w = 0;
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos || !TryStrToInt(t, w) ||
      w < prMinimo || w > prMaximo)
    throw EUsoComando("Valor inválido em " + prOpcao + ": \"" + t + "\" (de " + IntToStr(prMinimo) + " a " +
                      IntToStr(prMaximo) + ").");
  return w;
}

// An amount of option prOpcao: above zero ("1000,00", "1.000,00" or "1000.00"), or zero when prZero.
Currency LeValorPositivo(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, bool prZero) {
  const std::string t = Trim(prOpcoes.at(prOpcao));
  Currency w;
  if (!Currency::TryParse(t, w) || w < Currency() || (!prZero && w == Currency()))
    throw EUsoComando("Valor inválido em " + prOpcao + ": \"" + t + "\" (um valor " +
                      (prZero ? "de zero para cima" : "acima de zero") + ", como 1000,00).");
  return w;
}

// A text of option prOpcao, at most prTamanho characters (absent: none).
std::optional<std::string> LeTexto(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, size_t prTamanho) {
  if (!prOpcoes.count(prOpcao)) return std::nullopt;
  const std::string t = Trim(prOpcoes.at(prOpcao));
  if (t.size() > prTamanho)
    throw EUsoComando("Texto longo demais em " + prOpcao + ": até " + IntToStr(static_cast<int>(prTamanho)) +
                      " caracteres.");
  return t;
}

// The state letters of option prOpcao among prAceitas ("MG,ES,PR").
std::string LeUF(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, const std::vector<std::string>& prAceitas) {
  const std::string t = UpperCase(Trim(prOpcoes.at(prOpcao)));
  for (const std::string& u : prAceitas)
    if (u == t) return t;
  std::string wLista;
  for (const std::string& u : prAceitas) wLista += (wLista.empty() ? "" : ", ") + u;
  throw EUsoComando("Estado inválido em " + prOpcao + ": \"" + prOpcoes.at(prOpcao) + "\" (use " + wLista + ").");
}

// Refuses a company of another state than prUF (its declarations are only of companies of the state).
void ConfereEstado(TConexaoBanco& prCon, int prEmp, const std::string& prUF, const std::string& prDeclaracao) {
  const std::string wUF = giasp::EstadoEmpresa(prCon, prEmp);
  if (wUF != prUF)
    throw Exception("Empresa " + IntToStr(prEmp) + " é de \"" + wUF + "\": a " + prDeclaracao +
                    " é só das empresas de " + prUF + "; " + cNadaGravado);
}

// The state code of the letters prSigla (of the state table), or a command-line error.
int CodigoUF(TConexaoBanco& prCon, const std::string& prOpcao, const std::string& prSigla) {
  TTextoSQL w("select BDCODUF from TUF where BDSIGLAUF = ");
  w.Literal(UpperCase(Trim(prSigla)));
  const Variant v = prCon.ValorSQL(w.Texto());
  if (v.IsNull()) throw EUsoComando("Estado desconhecido em " + prOpcao + ": \"" + prSigla + "\".");
  return static_cast<int>(v.AsInt64());
}

bool Existe(TConexaoBanco& prCon, const TTextoSQL& prConsulta) { return !prCon.ValorSQL(prConsulta.Texto()).IsNull(); }

// ---- empresa gia-estadual ------------------------------------------------------------------------------

struct TParametrosEstado {
  const char* UF;
  const char* Declaracao;
  const char* CampoPlano;
};

const TParametrosEstado cEstados[] = {{"MG", "DAPI", "BDCODCONFGIAMG"},
                                      {"ES", "GIA-ES", "BDCODCONFGIAES"},
                                      {"PR", "GIA-PR", "BDCODCONFGIAPR"},
                                      {"RJ", "GIA-RJ", "BDCODCONFGIARJ"},
                                      {"RO", "GIA-RO", "BDCODCONFGIARO"}};

// The options only one state's parameters take.
struct TOpcaoEstado {
  const char* Opcao;
  const char* UF;
};
const TOpcaoEstado cOpcoesEstado[] = {{"--regime-recolhimento", "MG"},
                                      {"--termo-aceite", "MG"},
                                      {"--dia-vencimento", "ES"},
                                      {"--tipo-declarante", "ES"}};

// The company's parameters of a state from a month: the row of that month (a new one, which keeps
// what the row in force before it held, or the one already there) with the plan given, which must be
// one of the state's plans, and the state's own options.
int GiaEstadual(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes, "--codigo");
  const std::string wUF = LeUF(prOpcoes, "--uf", {"MG", "ES", "PR", "RJ", "RO"});
  const TParametrosEstado* p = nullptr;
  for (const TParametrosEstado& e : cEstados)
    if (wUF == e.UF) p = &e;
  const int wDesde = LeMes(prOpcoes, "--desde");
  const int wPlano = LeCodigo(prOpcoes, "--plano", "Código do plano");
  for (const TOpcaoEstado& o : cOpcoesEstado)
    if (prOpcoes.count(o.Opcao) && wUF != o.UF)
      throw EUsoComando(std::string(o.Opcao) + " vale só para os parâmetros de " + o.UF + " (--uf " + o.UF + ").");
  const std::optional<int> wRegime = LeInteiro(prOpcoes, "--regime-recolhimento", 1, 999999);
  std::optional<bool> wTermo;
  if (prOpcoes.count("--termo-aceite")) wTermo = LeSimNao(prOpcoes, "--termo-aceite", false);
  const std::optional<int> wDia = LeInteiro(prOpcoes, "--dia-vencimento", 1, 31);
  std::optional<std::string> wDeclarante;
  if (prOpcoes.count("--tipo-declarante")) {
    const std::string t = Trim(prOpcoes.at("--tipo-declarante"));
    if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos)
      throw EUsoComando("Tipo de declarante inválido em --tipo-declarante: \"" + t + "\" (um código de 1 ou 2 dígitos).");
    wDeclarante = t;
  }

  TConexaoComando wConexao(prOpcoes, {wEmp}, cNadaGravado);
  TConexaoBanco& wCon = wConexao.Con;
  ConfereEstado(wCon, wEmp, wUF, p->Declaracao);
  TTextoSQL c("select BDCODCONF from ");
  c.Identificador(std::string("OKA_ESTADOS_TCONFGIA") + wUF) << " where BDCODCONF = " << wPlano;
  if (!Existe(wCon, c))
    throw Exception("Plano " + IntToStr(wPlano) + " da " + p->Declaracao + " inexistente; " + cNadaGravado);
  if (wRegime) {
    TTextoSQL r("select BDCODREGREC from OKA_BASE_TTABREGREC where BDCODREGREC = ");
    r << *wRegime;
    if (!Existe(wCon, r))
      throw Exception("Regime de recolhimento " + IntToStr(*wRegime) + " inexistente; " + cNadaGravado);
  }
  const std::string wTabela = std::string("OKA_BASE_TEMPPAREST") + wUF;
  TEscopoTransacao wTransacao(wCon);
  TTextoSQL e("select BDREFEMP from ");
  e.Identificador(wTabela) << " where BDCODEMP = " << wEmp << " and BDREFEMP = " << wDesde;
  if (!Existe(wCon, e)) {
    // A new month: a copy of the row in force before it, if any, else an empty one.
    TTextoSQL a("select max(BDREFEMP) from ");
    a.Identificador(wTabela) << " where BDCODEMP = " << wEmp << " and BDREFEMP < " << wDesde;
    const Variant wAntes = wCon.ValorSQL(a.Texto());
    std::vector<std::string> wColunas;
    if (!wAntes.IsNull()) {
      TTextoSQL k("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = ");
      k.Literal(wTabela) << " order by RDB$FIELD_POSITION";
      for (const auto& l : wCon.ConsultaSQL(k.Texto()))
        if (l[0].AsStringDef() != "BDCODEMP" && l[0].AsStringDef() != "BDREFEMP") wColunas.push_back(l[0].AsStringDef());
    }
    TTextoSQL i("insert into ");
    i.Identificador(wTabela) << " (BDCODEMP, BDREFEMP";
    for (const std::string& k : wColunas) {
      i << ", ";
      i.Identificador(k);
    }
    i << ") select " << wEmp << ", " << wDesde;
    for (const std::string& k : wColunas) {
      i << ", ";
      i.Identificador("P." + k);
    }
    if (wAntes.IsNull())
      i << " from RDB$DATABASE P";
    else {
      i << " from ";
      i.Identificador(wTabela) << " P where P.BDCODEMP = " << wEmp << " and P.BDREFEMP = " << wAntes.AsInt64();
    }
    wCon.ExecSQL(i.Texto());
  }
  TTextoSQL u("update ");
  u.Identificador(wTabela) << " set ";
  u.Identificador(p->CampoPlano) << " = " << wPlano;
  if (wRegime) u << ", BDCODREGREC = " << *wRegime;
  if (wTermo) {
    u << ", BDTERMOACEITE = ";
    u.Literal(*wTermo ? "TRUE" : "FALSE");
  }
  if (wDia) u << ", BDDIAVCTOGIAES = " << *wDia;
  if (wDeclarante) {
    u << ", BDTIPODECES = ";
    u.Literal(*wDeclarante);
  }
  u << " where BDCODEMP = " << wEmp << " and BDREFEMP = " << wDesde;
  wCon.ExecSQL(u.Texto());
  wTransacao.Commit();
  std::cout << "Parâmetros de " << wUF << " da empresa " << wEmp << " gravados, a partir de " << GetRefComBarras(wDesde)
            << ": plano " << wPlano << " da " << p->Declaracao << ". Próximo passo: \"escrita apurar "
            << LowerCase(p->Declaracao) << "\".\n";
  return 0;
}

// ---- empresa ocorrencia-gia -----------------------------------------------------------------------------

// A GIA-RJ occurrence (types 20 to 26, the code of the state's list of occurrence codes and two
// complements) or a GIA-RO one (a type of the GIA occurrence types, the revenue code, installment,
// document number and rectifying flag), in its reference month, its order issued by the server.
int OcorrenciaGia(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes, "--codigo");
  const std::string wUF = LeUF(prOpcoes, "--uf", {"RJ", "RO"});
  const bool wRJ = wUF == "RJ";
  const int wRef = LeMes(prOpcoes, "--referencia");
  const int wTipo = LeCodigo(prOpcoes, "--tipo", "Tipo da ocorrência");
  if (!wTipo) throw EUsoComando("Informe o tipo da ocorrência: --tipo N.");
  const Currency wValor = LeValorPositivo(prOpcoes, "--valor", false);
  const std::optional<std::string> wDescricao = LeTexto(prOpcoes, "--descricao", wRJ ? 150 : 500);
  for (const char* o : {"--codigo-ocorrencia", "--complemento1", "--complemento2"})
    if (!wRJ && prOpcoes.count(o)) throw EUsoComando(std::string(o) + " vale só para a GIA-RJ (--uf RJ).");
  for (const char* o : {"--codigo-receita", "--parcela", "--numero", "--retificadora"})
    if (wRJ && prOpcoes.count(o)) throw EUsoComando(std::string(o) + " vale só para a GIA-RO (--uf RO).");
  if (wRJ && (wTipo < 20 || wTipo > 26))
    throw EUsoComando("Tipo de ocorrência da GIA-RJ inválido: " + IntToStr(wTipo) + " (de 20 a 26).");
  int wCodigoOco = 0;
  if (wRJ) {
    wCodigoOco = LeCodigo(prOpcoes, "--codigo-ocorrencia", "Código da ocorrência");
    if (!wCodigoOco) throw EUsoComando("Informe o código da ocorrência da GIA-RJ: --codigo-ocorrencia N.");
  }
  const std::optional<std::string> wComp1 = LeTexto(prOpcoes, "--complemento1", 120);
  const std::optional<std::string> wComp2 = LeTexto(prOpcoes, "--complemento2", 120);
  const std::optional<std::string> wReceita = LeTexto(prOpcoes, "--codigo-receita", 4);
  if (!wRJ && (!wReceita || wReceita->empty() || wReceita->find_first_not_of("0123456789") != std::string::npos))
    throw EUsoComando("Informe o código de receita oficial da ocorrência da GIA-RO: --codigo-receita NNNN (até 4 "
                      "dígitos).");
  const std::optional<int> wParcela = LeInteiro(prOpcoes, "--parcela", 1, 99);
  const std::optional<std::string> wNumero = LeTexto(prOpcoes, "--numero", 14);
  if (wNumero && wNumero->find_first_not_of("0123456789") != std::string::npos)
    throw EUsoComando("Número inválido em --numero: \"" + *wNumero + "\" (até 14 dígitos).");
  const bool wRetificadora = LeSimNao(prOpcoes, "--retificadora", false);

  TConexaoComando wConexao(prOpcoes, {wEmp}, cNadaGravado);
  TConexaoBanco& wCon = wConexao.Con;
  ConfereEstado(wCon, wEmp, wUF, wRJ ? "GIA-RJ" : "GIA-RO");
  int wCodRec = 0;
  if (wRJ) {
    TTextoSQL c("select BDORDEM from OKA_BASE_TCODOCORJ where BDORDEM = ");
    c << wCodigoOco;
    if (!Existe(wCon, c))
      throw Exception("Código de ocorrência " + IntToStr(wCodigoOco) + " fora da lista de códigos da GIA-RJ; " +
                      cNadaGravado);
  } else {
    TTextoSQL t("select BDCODTIPOOCOGIA from OKA_BASE_TTAB_TIPOOCO_GIA where BDCODTIPOOCOGIA = ");
    t << wTipo;
    if (!Existe(wCon, t))
      throw Exception("Tipo de ocorrência " + IntToStr(wTipo) + " fora da lista de tipos das ocorrências da GIA; " +
                      cNadaGravado);
    TTextoSQL r("select first 1 BDCODREC from TCODREC where trim(BDCODRECOF) = ");
    r.Literal(*wReceita) << " order by BDCODREC";
    const Variant v = wCon.ValorSQL(r.Texto());
    if (v.IsNull())
      throw Exception("Código de receita " + *wReceita + " não cadastrado na tabela de códigos de receita; " +
                      cNadaGravado);
    wCodRec = static_cast<int>(v.AsInt64());
  }
  TEscopoTransacao wTransacao(wCon);
  TComponent wDono(nullptr);
  TOcorrenciaGIAPadraoMGR* m = wRJ ? static_cast<TOcorrenciaGIAPadraoMGR*>(TOKA_EMP_TOCOGIARJMGR::CreateMgr(&wDono, true))
                                   : TOKA_EMP_TOCOGIAROMGR::CreateMgr(&wDono, true);
  m->CommandText(std::string("select * from ") + (wRJ ? "OKA_EMP_TOCOGIARJ" : "OKA_EMP_TOCOGIARO") + " where 1 = 0");
  const int wOrdem = m->getChaveServidorLancamentoOcorrencia(wEmp, wTipo, 0);
  m->Append();
  m->SetCODEMP(wEmp);
  m->SetCODTIPOOCOGIA(wTipo);
  m->SetORDEM(wOrdem);
  m->SetREFERENCIA(wRef);
  if (wDescricao) m->SetDESCRICAO(*wDescricao);
  m->SetVALOR(wValor);
  if (wRJ) {
    auto* r = static_cast<TOKA_EMP_TOCOGIARJMGR*>(m);
    r->SetCODSEQOCO(wCodigoOco);
    if (wComp1) r->SetCOMP1(*wComp1);
    if (wComp2) r->SetCOMP2(*wComp2);
  } else {
    m->FieldByName("BDCODREC").SetAsInteger(wCodRec);
    if (wParcela) m->FieldByName("BDPARCELA").SetAsString(IntToStr(*wParcela));
    if (wNumero) m->FieldByName("BDNUMERO").SetAsString(*wNumero);
    m->FieldByName("BDRETIFICADORA").SetAsBoolean(wRetificadora);
  }
  m->Post();
  wTransacao.Commit();
  std::cout << "Ocorrência " << wTipo << "/" << wOrdem << " da " << (wRJ ? "GIA-RJ" : "GIA-RO") << " da empresa " << wEmp
            << ", " << GetRefComBarras(wRef) << ": " << FormatFloat("#,##0.00", wValor)
            << " gravada. Próximo passo: \"escrita exportar " << (wRJ ? "gia-rj" : "gia-ro") << "\".\n";
  return 0;
}

// ---- empresa gia-st -------------------------------------------------------------------------------------

// Whether the company's GIA-ST is assessed, by which configuration (which must exist) and whether it
// declares the EC 87/2015 quadro.
int GiaSt(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes, "--codigo");
  const bool wApura = LeSimNao(prOpcoes, "--apura", false);
  const int wConf = LeCodigo(prOpcoes, "--configuracao", "Código da configuração da GIA-ST");
  if (wApura && !wConf) throw EUsoComando("Informe a configuração da GIA-ST apurada: --configuracao N.");
  std::optional<bool> wEC;
  if (prOpcoes.count("--ec87")) wEC = LeSimNao(prOpcoes, "--ec87", false);
  TConexaoComando wConexao(prOpcoes, {wEmp}, cNadaGravado);
  TConexaoBanco& wCon = wConexao.Con;
  if (wConf) {
    TTextoSQL c("select BDCODCONFGIAST from OKA_BASE_TCONFGIAST where BDCODCONFGIAST = ");
    c << wConf;
    if (!Existe(wCon, c))
      throw Exception("Configuração " + IntToStr(wConf) + " da GIA-ST inexistente; " + cNadaGravado);
  }
  TEscopoTransacao wTransacao(wCon);
  TTextoSQL u("update TEMPRESAS set BDAPURAGIAST = ");
  u.Literal(wApura ? "TRUE" : "FALSE");
  if (wConf) u << ", BDCODCONFGIAST = " << wConf;
  if (wEC) {
    u << ", BDEC8715 = ";
    u.Literal(*wEC ? "TRUE" : "FALSE");
  }
  u << " where BDCODEMP = " << wEmp;
  wCon.ExecSQL(u.Texto());
  wTransacao.Commit();
  TTextoSQL l("select BDCODCONFGIAST, BDEC8715 from TEMPRESAS where BDCODEMP = ");
  l << wEmp;
  const auto r = wCon.ConsultaSQL(l.Texto());
  std::cout << "Empresa " << wEmp << ": "
            << (wApura ? "GIA-ST apurada pela configuração " + r[0][0].AsStringDef() + ", EC 87/2015 " +
                             (UpperCase(Trim(r[0][1].AsStringDef())) == "TRUE" ? "sim" : "não") +
                             ". Próximo passo: \"escrita empresa substituto\" para cada estado de destino."
                       : std::string("GIA-ST não apurada."))
            << "\n";
  return 0;
}

// ---- empresa substituto ---------------------------------------------------------------------------------

// The company's registration as substitute taxpayer in a state (its registration number and due day);
// with --remover, the registration goes.
int Substituto(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes, "--codigo");
  const bool wRemover = prOpcoes.count("--remover") > 0;
  const std::optional<std::string> wIE = LeTexto(prOpcoes, "--ie", 20);
  if (!wRemover && (!wIE || wIE->empty() || wIE->find_first_not_of("0123456789./-") != std::string::npos))
    throw EUsoComando("Informe a inscrição estadual de substituto: --ie (dígitos, até 20).");
  if (wRemover && (wIE || prOpcoes.count("--dia-vencimento")))
    throw EUsoComando("--remover não leva --ie nem --dia-vencimento.");
  const std::optional<int> wDia = LeInteiro(prOpcoes, "--dia-vencimento", 1, 31);
  TConexaoComando wConexao(prOpcoes, {wEmp}, cNadaGravado);
  TConexaoBanco& wCon = wConexao.Con;
  const std::string wSigla = UpperCase(Trim(prOpcoes.at("--uf")));
  const int wUF = CodigoUF(wCon, "--uf", wSigla);
  if (!wRemover && giasp::EstadoEmpresa(wCon, wEmp) == wSigla)
    throw Exception("Empresa " + IntToStr(wEmp) + " é de " + wSigla +
                    ": a inscrição de substituto é a de outro estado; " + cNadaGravado);
  TEscopoTransacao wTransacao(wCon);
  TTextoSQL d("delete from OKA_EMP_TCONSUB where BDCODEMP = ");
  d << wEmp << " and BDCODUFCONSUB = " << wUF;
  if (wRemover) {
    const bool n = Existe(wCon, TTextoSQL("select BDCODEMP from OKA_EMP_TCONSUB where BDCODEMP = ") << wEmp
                                                                                                   << " and BDCODUFCONSUB = " << wUF);
    wCon.ExecSQL(d.Texto());
    wTransacao.Commit();
    std::cout << "Empresa " << wEmp << ": " << (n ? "inscrição de substituto em " + wSigla + " removida."
                                                 : "sem inscrição de substituto em " + wSigla + "; nada removido.")
              << "\n";
    return 0;
  }
  TTextoSQL e("select BDCODEMP from OKA_EMP_TCONSUB where BDCODEMP = ");
  e << wEmp << " and BDCODUFCONSUB = " << wUF;
  TTextoSQL w;
  if (Existe(wCon, e)) {
    w << "update OKA_EMP_TCONSUB set BDIECONSUB = ";
    w.Literal(*wIE);
    if (wDia) w << ", BDDIAVCTO = " << *wDia;
    w << " where BDCODEMP = " << wEmp << " and BDCODUFCONSUB = " << wUF;
  } else {
    w << "insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDIECONSUB, BDDIAVCTO) values (" << wEmp << ", " << wUF
      << ", ";
    w.Literal(*wIE) << ", ";
    if (wDia)
      w << *wDia;
    else
      w << "null";
    w << ")";
  }
  wCon.ExecSQL(w.Texto());
  wTransacao.Commit();
  std::cout << "Empresa " << wEmp << ": substituto em " << wSigla << ", inscrição " << *wIE << ".\n";
  return 0;
}

// ---- empresa ajuste-gia-st ------------------------------------------------------------------------------

// An adjustment entry of the company's GIA-ST (0 ressarcimento, 1 antecipação, 2 devolução) in a state
// where the company is a substitute, its key issued by the server.
int AjusteGiaSt(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes, "--codigo");
  const int wRef = LeMes(prOpcoes, "--referencia");
  const std::optional<int> wTipo = LeInteiro(prOpcoes, "--tipo", 0, 2);
  const Currency wValor = LeValorPositivo(prOpcoes, "--valor", false);
  const TDateTime wEmissao =
      prOpcoes.count("--emissao") ? LeDataComando("--emissao", prOpcoes.at("--emissao"), 2000) : TDateTime();
  const std::optional<std::string> wNota = LeTexto(prOpcoes, "--nota", 20);
  const std::optional<int> wSerie = LeInteiro(prOpcoes, "--serie", 0, 999);
  const std::optional<std::string> wContribuinte = LeTexto(prOpcoes, "--contribuinte", 100);
  // The adjustment: the registry's key, or the official code as the authority's table writes it
  // ("MG120001"), the row valid in the month of the entry.
  const auto itAjuste = prOpcoes.find("--codigo-ajuste");
  const std::string wCodigoAjuste = itAjuste == prOpcoes.end() ? std::string() : UpperCase(Trim(itAjuste->second));
  const bool wAjustePorCodigo =
      !wCodigoAjuste.empty() && wCodigoAjuste.find_first_not_of("0123456789") != std::string::npos;
  if (wAjustePorCodigo && (wCodigoAjuste.size() != 8 ||
                           wCodigoAjuste.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") != std::string::npos))
    throw EUsoComando("Código do ajuste do ICMS-ST inválido: \"" + itAjuste->second +
                      "\" (a chave da tabela ou o código oficial de 8 caracteres).");
  int wAjuste = wAjustePorCodigo ? 0 : LeCodigo(prOpcoes, "--codigo-ajuste", "Código do ajuste do ICMS-ST");
  const bool wEC = LeSimNao(prOpcoes, "--ec87", false);
  TConexaoComando wConexao(prOpcoes, {wEmp}, cNadaGravado);
  TConexaoBanco& wCon = wConexao.Con;
  const std::string wSigla = UpperCase(Trim(prOpcoes.at("--uf")));
  const int wUF = CodigoUF(wCon, "--uf", wSigla);
  TTextoSQL s("select BDCODEMP from OKA_EMP_TCONSUB where BDCODEMP = ");
  s << wEmp << " and BDCODUFCONSUB = " << wUF;
  if (!Existe(wCon, s))
    throw Exception("Empresa " + IntToStr(wEmp) + " não é substituta em " + wSigla + "; " + cNadaGravado +
                    " Use antes \"escrita empresa substituto --codigo " + IntToStr(wEmp) + " --uf " + wSigla +
                    " --ie INSCRICAO\".");
  if (wAjustePorCodigo) {
    const TDateTime wPrimeiro = EncodeDate(wRef / 100, wRef % 100, 1);
    const TDateTime wUltimo = EncodeDate(wRef / 100, wRef % 100, DaysInAMonth(wRef / 100, wRef % 100));
    TTextoSQL a("select first 1 BDCODAJUICMSST from OKA_BASE_TTABAJUICMSST where BDCODAJUST = ");
    a.Literal(wCodigoAjuste) << " and BDDATAINI <= ";
    a.Data(wUltimo) << " and (BDDATAFIM is null or BDDATAFIM >= ";
    a.Data(wPrimeiro) << ") order by BDDATAINI desc";
    const Variant v = wCon.ValorSQL(a.Texto());
    if (v.IsNull())
      throw Exception("Código de ajuste " + wCodigoAjuste + " sem validade em " + giasp::Mes(wRef) +
                      " na tabela de códigos de ajuste; " + cNadaGravado +
                      " Use antes \"escrita importar codigos-ajuste --tabela e220 ARQUIVO\".");
    wAjuste = v.AsInteger();
  } else if (wAjuste) {
    TTextoSQL a("select BDCODAJUICMSST from OKA_BASE_TTABAJUICMSST where BDCODAJUICMSST = ");
    a << wAjuste;
    if (!Existe(wCon, a))
      throw Exception("Código de ajuste " + IntToStr(wAjuste) + " fora da tabela de códigos de ajuste; " + cNadaGravado +
                      " Use antes \"escrita importar codigos-ajuste --tabela e220 ARQUIVO\".");
  }
  TEscopoTransacao wTransacao(wCon);
  TComponent wDono(nullptr);
  auto* m = TOKA_EMP_TLANAJUGIASTMGR::CreateMgr(&wDono, true);
  m->CommandText("select * from OKA_EMP_TLANAJUGIAST where 1 = 0");
  const int wChave = m->GetChaveServidor(wEmp, 0, 1);
  m->Append();
  m->SetCODEMP(wEmp);
  m->SetCHAVE(wChave);
  m->SetREFERENCIA(wRef);
  m->SetTIPOICMS(*wTipo);
  if (!wEmissao.IsEmpty()) m->FieldByName("BDDATAEMISSAO").SetAsDateTime(wEmissao);
  m->SetEC8715(wEC ? "TRUE" : "FALSE");
  if (wNota) m->SetNUMNF(*wNota);
  if (wSerie) m->SetSERIENF(*wSerie);
  if (wContribuinte) m->SetCONTRIBUINTE(*wContribuinte);
  m->SetVALOR(wValor);
  m->SetCODUF(wUF);
  m->SetCODAJUICMS(wAjuste);
  m->Post();
  wTransacao.Commit();
  static const char* const cTipos[] = {"ressarcimento", "antecipação", "devolução"};
  std::cout << "Ajuste " << wChave << " da GIA-ST da empresa " << wEmp << ", " << GetRefComBarras(wRef) << " (" << wSigla
            << "): " << cTipos[*wTipo] << " de " << FormatFloat("#,##0.00", wValor)
            << " gravado. Próximo passo: \"escrita apurar gia-st\".\n";
  return 0;
}

}  // namespace EmpresaDeclaracoesEstaduais_

std::vector<TComando> ComandosEmpresaDeclaracoesEstaduais() {
  namespace x = EmpresaDeclaracoesEstaduais_;
  const TOpcaoComando wBanco{"--banco", cDescricaoBanco};
  const TOpcaoComando wCodigo{"--codigo", "Código da empresa", true};
  return {
      {"gia-estadual",
       "Grava o plano da DAPI (MG), da GIA-ES, da GIA-PR, da GIA-RJ ou da GIA-RO nos parâmetros do estado da empresa a "
       "partir de um mês",
       {wCodigo,
        {"--uf", "Estado dos parâmetros: MG, ES, PR, RJ ou RO (o da empresa)", true},
        {"--desde", "Mês de início (AAAAMM)", true},
        {"--plano", "Código do plano da declaração do estado", true},
        {"--regime-recolhimento", "MG: código do regime de recolhimento da DAPI"},
        {"--termo-aceite", "MG: sim ou não, o termo de aceite da DAPI"},
        {"--dia-vencimento", "ES: dia de vencimento da GIA-ES (1 a 31)"},
        {"--tipo-declarante", "ES: código do tipo de declarante da DIEF (1 ou 2 dígitos)"},
        wBanco},
       x::GiaEstadual},
      {"ocorrencia-gia",
       "Grava uma ocorrência da GIA-RJ (tipos 20 a 26) ou da GIA-RO de um mês da empresa",
       {wCodigo,
        {"--uf", "RJ ou RO", true},
        {"--referencia", "Mês da ocorrência (AAAAMM)", true},
        {"--tipo", "Tipo da ocorrência (GIA-RJ: 20 a 26)", true},
        {"--valor", "Valor da ocorrência, acima de zero", true},
        {"--descricao", "Descrição"},
        {"--codigo-ocorrencia", "GIA-RJ: código da lista de códigos de ocorrência do RJ"},
        {"--complemento1", "GIA-RJ: primeiro complemento"},
        {"--complemento2", "GIA-RJ: segundo complemento"},
        {"--codigo-receita", "GIA-RO: código de receita oficial (até 4 dígitos)"},
        {"--parcela", "GIA-RO: parcela (1 a 99)"},
        {"--numero", "GIA-RO: número do documento (até 14 dígitos)"},
        {"--retificadora", "GIA-RO: sim ou não (padrão não)"},
        wBanco},
       x::OcorrenciaGia},
      {"gia-st",
       "Diz se a GIA-ST da empresa é apurada, por qual configuração e se declara o quadro da EC 87/2015",
       {wCodigo,
        {"--apura", "sim ou não", true},
        {"--configuracao", "Código da configuração da GIA-ST (obrigatório com --apura sim)"},
        {"--ec87", "sim ou não: declara o diferencial de alíquota da EC 87/2015 (sem a opção, fica o que estava)"},
        wBanco},
       x::GiaSt},
      {"substituto",
       "Grava a inscrição da empresa como substituta tributária em outro estado (ou a tira, com --remover)",
       {wCodigo,
        {"--uf", "Sigla do estado de destino", true},
        {"--ie", "Inscrição estadual de substituto no estado"},
        {"--dia-vencimento", "Dia de vencimento do ICMS-ST no estado (1 a 31)"},
        {"--remover", "Tira a inscrição do estado", false, true},
        wBanco},
       x::Substituto},
      {"ajuste-gia-st",
       "Grava um lançamento de ajuste da GIA-ST da empresa (ressarcimento, antecipação ou devolução) num estado onde ela "
       "é substituta",
       {wCodigo,
        {"--referencia", "Mês do lançamento (AAAAMM)", true},
        {"--tipo", "0 ressarcimento, 1 antecipação, 2 devolução", true},
        {"--uf", "Sigla do estado", true},
        {"--valor", "Valor, acima de zero", true},
        {"--emissao", std::string("Data de emissão da nota: ") + cFormatoData},
        {"--nota", "Número da nota"},
        {"--serie", "Série da nota (0 a 999)"},
        {"--contribuinte", "Nome do contribuinte"},
        {"--codigo-ajuste", "Código do ajuste do ICMS-ST (o E220 gerado pela apuração): o código oficial (MG120001), "
                            "válido no mês, ou a chave da tabela"},
        {"--ec87", "sim ou não (padrão não): da EC 87/2015"},
        wBanco},
       x::AjusteGiaSt},
      ComandoEmpresaPlanoDeclaracao(),
  };
}

}  // namespace escrita::app
