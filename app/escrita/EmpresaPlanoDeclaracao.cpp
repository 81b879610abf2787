// "empresa plano-declaracao": a declaration's configuration plan (its quadros and the formula of each
// field) read from a text file and written through the managers of its tables, as the configuration
// screens write it. The file, UTF-8, one record a line ("#" starts a comment; blank lines are skipped):
//
//   quadro;CÓDIGO;CLASSIFICAÇÃO;TIPO;TIPO ESPECÍFICO;DESCRIÇÃO[;OPÇÕES]
//   campo;CLASSIFICAÇÃO DO QUADRO;CAMPO;ITEM;DESCRIÇÃO;OPÇÕES;FÓRMULA
//
// A quadro is found by its classification; an empty code keeps the one it has, or takes a new one.
// The quadros are the declaration's (every plan shares them); the fields are the plan's: after the
// run the plan holds exactly the file's fields (an empty field number keeps the one the field of
// that quadro and item had, or takes a new one). Every line is checked before anything is written;
// one bad line refuses the whole file, each bad line told with its number. The GIA-ST's plan is its
// configuration: the header also says whether the worksheet writes the E220 adjustments.

#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "assessment/config/uQuadrosDeclaracoesDBMGR.h"
#include "export/estaduais/uConfiguracaoGIAEstados.h"
#include "export/estaduais/uOKA_EMP_TGIASTGERDBMGR.h"
#include "export/formulas/uOKA_BASE_TCONFDECLANRJFORMDBMGR.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace EmpresaPlanoDeclaracao_ {

const char* const cNadaGravado = "nada foi gravado.";

// The tables of one declaration's plans and the managers that write them.
struct TTabelasPlano {
  const char* Nome;        // of --declaracao
  const char* Declaracao;  // in messages
  const char* Cabecalho;
  const char* ChavePlano;
  const char* DescricaoPlano;
  const char* Quadros;
  const char* ChaveQuadro;
  const char* DescricaoQuadro;
  const char* Formulas;
  const char* PlanoFormula;
  const char* QuadroFormula;
  const char* CampoFormula;
  const char* DescricaoFormula;
  const char* TextoFormula;
  // How plans and fields are numbered: a state declaration takes new plan codes and field numbers
  // from the server and numbers its fields across the plan; the DECLAN-RJ and the DOT number them
  // inside each quadro, the plan and the field given by the user; the GIA-ST takes its plan's code
  // from the user and numbers its fields across the plan (the worksheet reads fields 13 to 17 by
  // number), new ones from the server.
  enum { Estadual, PorQuadro, GiaSt } Numeracao;
  TDAOFactory* (*NovoQuadro)(TComponent*);
  TDAOFactory* (*NovaFormula)(TComponent*);
};

template <class T>
TDAOFactory* CriaMGR(TComponent* prDono) {
  return T::CreateMGR(prDono, true);
}
template <class T>
TDAOFactory* CriaMgr(TComponent* prDono) {
  return T::CreateMgr(prDono, true);
}

const TTabelasPlano cPlanos[] = {
    {"dapi", "DAPI", "OKA_ESTADOS_TCONFGIAMG", "BDCODCONF", "BDDESCGIAMG", "OKA_ESTADOS_TCONFGIAMGQ", "BDCODQUADRO",
     "BDDESCQUADRO", "OKA_ESTADOS_TCONFGIAMGFORM", "BDCODCONF", "BDCODQUADRO", "BDNUMCAMPO", "BDDESCFORM", "BDFORMULA",
     TTabelasPlano::Estadual, CriaMGR<TOKA_ESTADOS_TCONFGIAQMGMGR>, CriaMGR<TOKA_ESTADOS_TCONFGIAFORMMGMGR>},
    {"gia-es", "GIA-ES", "OKA_ESTADOS_TCONFGIAES", "BDCODCONF", "BDDESCGIAES", "OKA_ESTADOS_TCONFGIAESQ",
     "BDCODQUADRO", "BDDESCQUADRO", "OKA_ESTADOS_TCONFGIAESFORM", "BDCODCONF", "BDCODQUADRO", "BDNUMCAMPO",
     "BDDESCFORM", "BDFORMULA", TTabelasPlano::Estadual, CriaMGR<TOKA_ESTADOS_TCONFGIAQESMGR>, CriaMGR<TOKA_ESTADOS_TCONFGIAFORMESMGR>},
    {"gia-pr", "GIA-PR", "OKA_ESTADOS_TCONFGIAPR", "BDCODCONF", "BDDESCGIAPR", "OKA_ESTADOS_TCONFGIAPRQ",
     "BDCODQUADRO", "BDDESCQUADRO", "OKA_ESTADOS_TCONFGIAPRFORM", "BDCODCONF", "BDCODQUADRO", "BDNUMCAMPO",
     "BDDESCFORM", "BDFORMULA", TTabelasPlano::Estadual, CriaMGR<TOKA_ESTADOS_TCONFGIAQPRMGR>, CriaMGR<TOKA_ESTADOS_TCONFGIAFORMPRMGR>},
    {"gia-rj", "GIA-RJ", "OKA_ESTADOS_TCONFGIARJ", "BDCODCONF", "BDDESCGIARJ", "OKA_ESTADOS_TCONFGIARJQ",
     "BDCODQUADRO", "BDDESCQUADRO", "OKA_ESTADOS_TCONFGIARJFORM", "BDCODCONF", "BDCODQUADRO", "BDNUMCAMPO",
     "BDDESCFORM", "BDFORMULA", TTabelasPlano::Estadual, CriaMGR<TOKA_ESTADOS_TCONFGIAQRJMGR>, CriaMGR<TOKA_ESTADOS_TCONFGIAFORMRJMGR>},
    {"gia-ro", "GIA-RO", "OKA_ESTADOS_TCONFGIARO", "BDCODCONF", "BDDESCGIARO", "OKA_ESTADOS_TCONFGIAROQ",
     "BDCODQUADRO", "BDDESCQUADRO", "OKA_ESTADOS_TCONFGIAROFORM", "BDCODCONF", "BDCODQUADRO", "BDNUMCAMPO",
     "BDDESCFORM", "BDFORMULA", TTabelasPlano::Estadual, CriaMGR<TOKA_ESTADOS_TCONFGIAQROMGR>, CriaMGR<TOKA_ESTADOS_TCONFGIAFORMROMGR>},
    {"declan-rj", "DECLAN-RJ", "OKA_BASE_TCONFDECLANRJ", "BDCODCONFDECLANRJ", "BDDESCDECLANRJ",
     "OKA_BASE_TCONFDECLANRJQ", "BDCODQDECLANRJ", "BDDESCQDECLANRJ", "OKA_BASE_TCONFDECLANRJFORM",
     "BDCODCONFDECLANRJ", "BDCODQDECLANRJ", "BDNUMCAMPODECLANRJ", "BDDESCFORMDECLANRJ", "BDFORMULADECLANRJ",
     TTabelasPlano::PorQuadro,
     CriaMgr<TOKA_BASE_TCONFDECLANRJQMGR>, CriaMgr<TOKA_BASE_TCONFDECLANRJFORMMGR>},
    {"dot", "DOT", "OKA_BASE_TCONFDOT", "BDCODCONFDOT", "BDDESCDOT", "OKA_BASE_TCONFDOTQ", "BDCODQDOT", "BDDESCQDOT",
     "OKA_BASE_TCONFDOTFORM", "BDCODCONFDOT", "BDCODQDOT", "BDNUMCAMPODOT", "BDDESCFORMDOT", "BDFORMULADOT",
     TTabelasPlano::PorQuadro, CriaMgr<TOKA_BASE_TCONFDOTQMGR>, CriaMgr<TOKA_BASE_TCONFDOTFORMMGR>},
    {"gia-st", "GIA-ST", "OKA_BASE_TCONFGIAST", "BDCODCONFGIAST", "BDDESCCONFGIAST", "OKA_BASE_TCONFGIASTQ",
     "BDCODQGIAST", "BDDESCQGIAST", "OKA_BASE_TCONFGIASTFORM", "BDCODCONFGIAST", "BDCODQUADRO", "BDNUMCAMPO",
     "BDDESCFORM", "BDFORMULA", TTabelasPlano::GiaSt, CriaMgr<TOKA_BASE_TCONFGIASTQMGR>,
     CriaMgr<TOKA_BASE_TCONFGIASTFORMMGR>},
};

// The options of a line and the column each writes, where the table has it (and, when named, only in
// that declaration: elsewhere the column means something else).
struct TOpcaoLinha {
  const char* Nome;
  const char* Coluna;
  // Marca: "TRUE"/"FALSE"; Sinal: 1/0.
  enum { Texto, Inteiro, Data, Marca, Sinal } Tipo;
  const char* SoDeclaracao = nullptr;
};
const TOpcaoLinha cOpcoesQuadro[] = {{"ordem", "BDCODCONFQ", TOpcaoLinha::Inteiro},
                                     {"linha", "BDIDLINHA", TOpcaoLinha::Texto}};
// The GIA-ST's read-only mark keeps the worksheet's value from being changed by hand; a state plan's
// marks the rows the database delivers, which nobody rewrites.
const TOpcaoLinha cOpcoesCampo[] = {{"inativo", "BDCAMPOINATIVO", TOpcaoLinha::Marca},
                                    {"inicio", "BDINIVALIDADE", TOpcaoLinha::Data},
                                    {"fim", "BDFIMVALIDADE", TOpcaoLinha::Data},
                                    {"vinculo", "BDCODITEMONLINE", TOpcaoLinha::Inteiro},
                                    {"receita", "BDCODREC", TOpcaoLinha::Inteiro},
                                    {"somente-leitura", "BDREADONLY", TOpcaoLinha::Sinal, "gia-st"}};
constexpr size_t cQtdOpcoesCampo = sizeof(cOpcoesCampo) / sizeof(cOpcoesCampo[0]);

bool OpcaoDaDeclaracao(const TOpcaoLinha& prOpcao, const TTabelasPlano& prPlano) {
  return !prOpcao.SoDeclaracao || std::string(prOpcao.SoDeclaracao) == prPlano.Nome;
}

struct TValorOpcao {
  const TOpcaoLinha* Opcao;
  std::string Texto;
  int Inteiro = 0;
  TDateTime Data;
};

struct TQuadroArquivo {
  int Linha = 0;
  int Codigo = 0;  // 0: the one of its classification, or a new one
  std::string Classificacao;
  int Tipo = 0;
  int TipoEspecifico = 0;
  std::string Descricao;
  std::vector<TValorOpcao> Opcoes;
};

struct TCampoArquivo {
  int Linha = 0;
  std::string Quadro;  // classification
  int Campo = 0;       // 0: a new number
  int Item = 0;
  std::string Descricao;
  std::vector<TValorOpcao> Opcoes;
  std::string Formula;
};

std::vector<std::string> Partes(const std::string& prLinha, size_t prMaximo) {
  std::vector<std::string> w;
  size_t i = 0;
  while (w.size() + 1 < prMaximo) {
    const size_t p = prLinha.find(';', i);
    if (p == std::string::npos) break;
    w.push_back(prLinha.substr(i, p - i));
    i = p + 1;
  }
  w.push_back(prLinha.substr(i));
  return w;
}

// A whole number of up to prDigitos digits (empty: prVazio when given).
std::optional<int> Numero(const std::string& prTexto, size_t prDigitos) {
  const std::string t = Trim(prTexto);
  if (t.empty() || t.size() > prDigitos || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return StrToIntDef(t, -1);
}

bool ClassificacaoValida(const std::string& prTexto) {
  if (prTexto.empty() || prTexto.size() > 10 || prTexto.front() == '.' || prTexto.back() == '.') return false;
  if (prTexto.find_first_not_of("0123456789.") != std::string::npos) return false;
  return prTexto.find("..") == std::string::npos;
}

std::string Pai(const std::string& prClassificacao) {
  const size_t p = prClassificacao.rfind('.');
  return p == std::string::npos ? std::string() : prClassificacao.substr(0, p);
}

bool ColunaExiste(TConexaoBanco& prCon, const std::string& prTabela, const std::string& prColuna) {
  TTextoSQL k("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = ");
  k.Literal(NomeFisico(prTabela)) << " and trim(RDB$FIELD_NAME) = ";
  k.Literal(prColuna);
  return !prCon.ValorSQL(k.Texto()).IsNull();
}

int TamanhoColuna(TConexaoBanco& prCon, const std::string& prTabela, const std::string& prColuna) {
  TTextoSQL k("select F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS R join RDB$FIELDS F on (F.RDB$FIELD_NAME = "
              "R.RDB$FIELD_SOURCE) where R.RDB$RELATION_NAME = ");
  k.Literal(NomeFisico(prTabela)) << " and trim(R.RDB$FIELD_NAME) = ";
  k.Literal(prColuna);
  return static_cast<int>(prCon.ValorSQL(k.Texto()).AsInt64Def());
}

// The options "nome=valor,nome" of a line, each one the table takes; a problem goes to prErros.
std::vector<TValorOpcao> LeOpcoes(TConexaoBanco& prCon, const std::string& prTabela, const std::string& prTexto,
                                  const TOpcaoLinha* prAceitas, size_t prQuantas, const TTabelasPlano& prPlano,
                                  std::vector<std::string>& prErros) {
  const std::string prDeclaracao = prPlano.Declaracao;
  std::vector<TValorOpcao> w;
  std::set<std::string> wVistas;
  std::stringstream s(prTexto);
  std::string o;
  while (std::getline(s, o, ',')) {
    o = Trim(o);
    if (o.empty()) continue;
    const size_t igual = o.find('=');
    const std::string wNome = LowerCase(Trim(o.substr(0, igual)));
    const std::string wValor = igual == std::string::npos ? std::string() : Trim(o.substr(igual + 1));
    const TOpcaoLinha* a = nullptr;
    for (size_t i = 0; i < prQuantas; ++i)
      if (wNome == prAceitas[i].Nome) a = &prAceitas[i];
    if (!a) {
      prErros.push_back("opção desconhecida \"" + wNome + "\"");
      continue;
    }
    if (!wVistas.insert(wNome).second) {
      prErros.push_back("opção \"" + wNome + "\" repetida");
      continue;
    }
    if (!OpcaoDaDeclaracao(*a, prPlano) || !ColunaExiste(prCon, prTabela, a->Coluna)) {
      prErros.push_back("a " + prDeclaracao + " não tem a opção \"" + wNome + "\"");
      continue;
    }
    TValorOpcao v{a, wValor, 0, TDateTime()};
    if (a->Tipo == TOpcaoLinha::Marca || a->Tipo == TOpcaoLinha::Sinal) {
      if (!wValor.empty()) prErros.push_back("a opção \"" + wNome + "\" não leva valor");
    } else if (wValor.empty()) {
      prErros.push_back("a opção \"" + wNome + "\" pede um valor (" + wNome + "=...)");
    } else if (a->Tipo == TOpcaoLinha::Inteiro) {
      const std::optional<int> n = Numero(wValor, 9);
      if (!n)
        prErros.push_back("valor inválido em \"" + wNome + "\": \"" + wValor + "\"");
      else
        v.Inteiro = *n;
    } else if (a->Tipo == TOpcaoLinha::Data) {
      try {
        v.Data = LeDataComando(wNome, wValor);
      } catch (const Exception&) {
        prErros.push_back("data inválida em \"" + wNome + "\": \"" + wValor + "\" (AAAA-MM-DD ou DD/MM/AAAA)");
      }
    } else if (static_cast<int>(wValor.size()) > TamanhoColuna(prCon, prTabela, a->Coluna)) {
      prErros.push_back("texto longo demais em \"" + wNome + "\"");
    }
    w.push_back(v);
  }
  return w;
}

void GravaOpcoes(TDAOFactory& prDao, const std::vector<TValorOpcao>& prOpcoes, const TOpcaoLinha* prAceitas,
                 size_t prQuantas, const TTabelasPlano& prPlano) {
  for (size_t i = 0; i < prQuantas; ++i) {
    const TOpcaoLinha& a = prAceitas[i];
    TField* f = prDao.FindField(a.Coluna);
    if (!f || !OpcaoDaDeclaracao(a, prPlano)) continue;
    const TValorOpcao* v = nullptr;
    for (const TValorOpcao& x : prOpcoes)
      if (x.Opcao == &a) v = &x;
    if (a.Tipo == TOpcaoLinha::Marca)
      f->SetAsString(v ? "TRUE" : "FALSE");
    else if (a.Tipo == TOpcaoLinha::Sinal)
      f->SetAsInteger(v ? 1 : 0);
    else if (!v)
      f->Clear();
    else if (a.Tipo == TOpcaoLinha::Inteiro)
      f->SetAsInteger(v->Inteiro);
    else if (a.Tipo == TOpcaoLinha::Data)
      f->SetAsDateTime(v->Data);
    else
      f->SetAsString(v->Texto);
  }
}

// A code the server issues for prTabela.prColuna, asked again while a row already has it or the file
// gives it to another line (prReservados).
template <class F>
int CodigoNovo(TConexaoBanco& prCon, const std::string& prTabela, const std::string& prColuna, F prPede,
               const std::map<int, std::string>& prReservados = {}) {
  for (int i = 0; i < 1000; ++i) {
    const int c = prPede();
    if (prReservados.count(c)) continue;
    TTextoSQL e("select 1 from ");
    e.Identificador(prTabela) << " where ";
    e.Identificador(prColuna) << " = " << c;
    if (prCon.ValorSQL(e.Texto()).IsNull()) return c;
  }
  throw Exception("O servidor não deu um código livre para " + prTabela + "; " + cNadaGravado);
}

int PlanoDeclaracao(const TValoresOpcoes& prOpcoes) {
  const std::string wNome = LowerCase(Trim(prOpcoes.at("--declaracao")));
  const TTabelasPlano* p = nullptr;
  std::string wAceitas;
  for (const TTabelasPlano& t : cPlanos) {
    if (wNome == t.Nome) p = &t;
    wAceitas += (wAceitas.empty() ? "" : ", ") + std::string(t.Nome);
  }
  if (!p) throw EUsoComando("Declaração inválida em --declaracao: \"" + wNome + "\" (use " + wAceitas + ").");
  const int wPlanoDado = LeCodigo(prOpcoes, "--plano", "Código do plano");
  const bool wEstadual = p->Numeracao == TTabelasPlano::Estadual;
  // Field numbers unique across the plan (else inside each quadro).
  const bool wCamposDoPlano = p->Numeracao != TTabelasPlano::PorQuadro;
  if (!wEstadual && !wPlanoDado)
    throw EUsoComando(std::string("Informe o código do plano da ") + p->Declaracao + ": --plano N.");
  std::optional<bool> wGeraE220;
  if (prOpcoes.count("--gera-e220")) {
    if (p->Numeracao != TTabelasPlano::GiaSt) throw EUsoComando("A opção --gera-e220 é só da GIA-ST.");
    wGeraE220 = LeSimNao(prOpcoes, "--gera-e220", false);
  }
  const std::string wDescricao = prOpcoes.count("--descricao") ? Trim(prOpcoes.at("--descricao")) : std::string();
  if (wDescricao.size() > 100) throw EUsoComando("Texto longo demais em --descricao: até 100 caracteres.");
  const std::string wArquivo = prOpcoes.at("--arquivo");
  std::ifstream wEntrada(wArquivo, std::ios::binary);
  if (!wEntrada) throw Exception("Arquivo \"" + wArquivo + "\" não encontrado ou ilegível; " + cNadaGravado);

  TConexaoComando wConexao(prOpcoes, {}, cNadaGravado);
  TConexaoBanco& wCon = wConexao.Con;
  const std::string wDeclaracao = p->Declaracao;

  // The declaration's quadros as they are: classification -> code; those the database delivers
  // read-only (a default plan's) are not rewritten.
  std::map<std::string, int> wQuadrosBanco;
  std::set<int> wCodigosBanco;
  std::set<std::string> wSoLeitura;
  {
    TTextoSQL q("select ");
    q.Identificador(p->ChaveQuadro) << ", trim(BDCLASSIFICACAO), ";
    if (ColunaExiste(wCon, p->Quadros, "BDREADONLY"))
      q << "upper(trim(BDREADONLY)) from ";
    else
      q << "null from ";
    q.Identificador(p->Quadros);
    for (const auto& l : wCon.ConsultaSQL(q.Texto())) {
      wCodigosBanco.insert(static_cast<int>(l[0].AsInt64()));
      if (l[1].IsNull()) continue;
      wQuadrosBanco[l[1].AsStringDef()] = static_cast<int>(l[0].AsInt64());
      if (l[2].AsStringDef() == "TRUE" || l[2].AsStringDef() == "1") wSoLeitura.insert(l[1].AsStringDef());
    }
  }
  if (wPlanoDado && p->Numeracao != TTabelasPlano::GiaSt) {
    TTextoSQL r("select count(*) from ");
    r.Identificador(p->Formulas) << " where ";
    r.Identificador(p->PlanoFormula) << " = " << wPlanoDado << " and upper(trim(cast(BDREADONLY as varchar(5)))) in "
                                                               "('TRUE', '1')";
    if (wCon.ValorSQL(r.Texto()).AsInt64Def() > 0)
      throw Exception("O plano " + IntToStr(wPlanoDado) + " da " + wDeclaracao +
                      " é um plano padrão do banco, só de leitura: grave o seu num plano novo (sem --plano); " +
                      cNadaGravado);
  }
  const int wTamQuadro = TamanhoColuna(wCon, p->Quadros, p->DescricaoQuadro);
  const int wTamCampo = TamanhoColuna(wCon, p->Formulas, p->DescricaoFormula);
  const int wTamFormula = TamanhoColuna(wCon, p->Formulas, p->TextoFormula);

  std::vector<TQuadroArquivo> wQuadros;
  std::vector<TCampoArquivo> wCampos;
  std::vector<std::string> wProblemas;
  std::set<std::string> wClassesArquivo;
  std::map<int, std::string> wCodigosArquivo;
  // A state plan numbers its fields across the plan; the DECLAN-RJ and the DOT within each quadro.
  std::map<int, int> wCamposArquivo;
  std::map<std::pair<std::string, int>, int> wCamposQuadro;
  std::string wTexto;
  int wNumero = 0;
  while (std::getline(wEntrada, wTexto)) {
    ++wNumero;
    if (!wTexto.empty() && wTexto.back() == '\r') wTexto.pop_back();
    if (wNumero == 1 && wTexto.rfind("\xEF\xBB\xBF", 0) == 0) wTexto.erase(0, 3);
    const std::string t = Trim(wTexto);
    if (t.empty() || t[0] == '#') continue;
    std::vector<std::string> e;
    const std::string wTipo = LowerCase(Trim(t.substr(0, t.find(';'))));
    if (wTipo == "quadro") {
      const auto c = Partes(t, 7);
      TQuadroArquivo q;
      q.Linha = wNumero;
      if (c.size() < 6) {
        wProblemas.push_back("Linha " + IntToStr(wNumero) +
                             ": quadro incompleto (quadro;CÓDIGO;CLASSIFICAÇÃO;TIPO;TIPO ESPECÍFICO;DESCRIÇÃO).");
        continue;
      }
      if (!Trim(c[1]).empty()) {
        const std::optional<int> n = Numero(c[1], 4);
        if (!n || *n == 0)
          e.push_back("código de quadro inválido \"" + Trim(c[1]) + "\"");
        else
          q.Codigo = *n;
      } else if (std::string(p->Nome) == "dot" && !wQuadrosBanco.count(Trim(c[2]))) {
        e.push_back("informe o código do quadro novo da " + wDeclaracao);
      }
      q.Classificacao = Trim(c[2]);
      if (!ClassificacaoValida(q.Classificacao))
        e.push_back("classificação inválida \"" + q.Classificacao + "\" (números separados por pontos, até 10 caracteres)");
      else if (!wClassesArquivo.insert(q.Classificacao).second)
        e.push_back("classificação " + q.Classificacao + " repetida no arquivo");
      else if (!Pai(q.Classificacao).empty() && !wClassesArquivo.count(Pai(q.Classificacao)) &&
               !wQuadrosBanco.count(Pai(q.Classificacao)))
        e.push_back("falta o quadro título " + Pai(q.Classificacao) + " acima de " + q.Classificacao);
      const std::string wT = LowerCase(Trim(c[3]));
      if (wT == "t" || wT == "título" || wT == "titulo" || wT == "0")
        q.Tipo = 0;
      else if (wT == "a" || wT == "analítico" || wT == "analitico" || wT == "1")
        q.Tipo = 1;
      else
        e.push_back("tipo de quadro inválido \"" + Trim(c[3]) + "\" (título ou analítico)");
      const std::optional<int> wEsp = Numero(c[4], 4);
      if (!wEsp)
        e.push_back("tipo específico inválido \"" + Trim(c[4]) + "\" (até 4 dígitos)");
      else
        q.TipoEspecifico = *wEsp;
      q.Descricao = Trim(c[5]);
      if (q.Descricao.empty())
        e.push_back("descrição do quadro vazia");
      else if (wTamQuadro > 0 && static_cast<int>(q.Descricao.size()) > wTamQuadro)
        e.push_back("descrição do quadro longa demais (até " + IntToStr(wTamQuadro) + " caracteres)");
      if (c.size() > 6) q.Opcoes = LeOpcoes(wCon, p->Quadros, c[6], cOpcoesQuadro, 2, *p, e);
      if (wSoLeitura.count(q.Classificacao))
        e.push_back("o quadro " + q.Classificacao + " é de um plano padrão do banco, só de leitura");
      if (q.Codigo) {
        const auto b = wQuadrosBanco.find(q.Classificacao);
        if (b != wQuadrosBanco.end() && b->second != q.Codigo)
          e.push_back("a classificação " + q.Classificacao + " é do quadro " + IntToStr(b->second));
        else if (b == wQuadrosBanco.end() && wCodigosBanco.count(q.Codigo))
          e.push_back("o código " + IntToStr(q.Codigo) + " é de outro quadro");
        else if (wCodigosArquivo.count(q.Codigo))
          e.push_back("código de quadro " + IntToStr(q.Codigo) + " repetido no arquivo");
        else
          wCodigosArquivo[q.Codigo] = q.Classificacao;
      }
      if (e.empty()) wQuadros.push_back(q);
    } else if (wTipo == "campo") {
      const auto c = Partes(t, 7);
      TCampoArquivo f;
      f.Linha = wNumero;
      if (c.size() < 7) {
        wProblemas.push_back("Linha " + IntToStr(wNumero) +
                             ": campo incompleto (campo;QUADRO;CAMPO;ITEM;DESCRIÇÃO;OPÇÕES;FÓRMULA).");
        continue;
      }
      f.Quadro = Trim(c[1]);
      if (!wClassesArquivo.count(f.Quadro) && !wQuadrosBanco.count(f.Quadro))
        e.push_back("quadro " + f.Quadro + " inexistente (dê a sua linha de quadro antes dos campos)");
      if (!Trim(c[2]).empty()) {
        const std::optional<int> n = Numero(c[2], 4);
        if (!n || *n == 0)
          e.push_back("número de campo inválido \"" + Trim(c[2]) + "\"");
        else if (wCamposDoPlano && wCamposArquivo.count(*n))
          e.push_back("campo " + IntToStr(*n) + " repetido no plano (já na linha " + IntToStr(wCamposArquivo[*n]) + ")");
        else if (!wCamposDoPlano && wCamposQuadro.count({f.Quadro, *n}))
          e.push_back("campo " + IntToStr(*n) + " repetido no quadro " + f.Quadro + " (já na linha " +
                      IntToStr(wCamposQuadro[{f.Quadro, *n}]) + ")");
        else {
          f.Campo = *n;
          (wCamposDoPlano ? wCamposArquivo[*n] : wCamposQuadro[{f.Quadro, *n}]) = wNumero;
        }
      } else if (!wCamposDoPlano) {
        e.push_back("informe o número do campo da " + wDeclaracao);
      }
      const std::optional<int> wItem = Numero(c[3], 4);
      if (!wItem || *wItem == 0)
        e.push_back("item inválido \"" + Trim(c[3]) + "\" (de 1 a 9999)");
      else
        f.Item = *wItem;
      f.Descricao = Trim(c[4]);
      if (f.Descricao.empty())
        e.push_back("descrição do campo vazia");
      else if (wTamCampo > 0 && static_cast<int>(f.Descricao.size()) > wTamCampo)
        e.push_back("descrição do campo longa demais (até " + IntToStr(wTamCampo) + " caracteres)");
      f.Opcoes = LeOpcoes(wCon, p->Formulas, c[5], cOpcoesCampo, cQtdOpcoesCampo, *p, e);
      f.Formula = Trim(c[6]);
      if (f.Formula.empty())
        e.push_back("fórmula vazia");
      else if (wTamFormula > 0 && static_cast<int>(f.Formula.size()) > wTamFormula)
        e.push_back("fórmula longa demais (até " + IntToStr(wTamFormula) + " caracteres)");
      if (e.empty()) wCampos.push_back(f);
    } else {
      e.push_back("registro desconhecido \"" + wTipo + "\" (quadro ou campo)");
    }
    for (const std::string& x : e) wProblemas.push_back("Linha " + IntToStr(wNumero) + ": " + x + ".");
  }
  if (wEntrada.bad()) throw Exception("Erro ao ler \"" + wArquivo + "\"; " + cNadaGravado);
  if (!wProblemas.empty()) {
    for (const std::string& x : wProblemas) std::cerr << x << "\n";
    throw Exception("Plano da " + wDeclaracao + " recusado: " + IntToStr(static_cast<int>(wProblemas.size())) +
                    " problema(s) no arquivo; " + cNadaGravado);
  }
  if (wCampos.empty()) throw Exception(std::string("O arquivo não tem nenhum campo; ") + cNadaGravado);

  TEscopoTransacao wTransacao(wCon);
  // The plan's header: a new plan without code takes one from the server.
  int wPlano = wPlanoDado;
  TTextoSQL h("select 1 from ");
  h.Identificador(p->Cabecalho) << " where ";
  h.Identificador(p->ChavePlano) << " = " << wPlano;
  const bool wNovo = !wPlano || wCon.ValorSQL(h.Texto()).IsNull();
  if (!wPlano) {
    TYKMetodosClient wServidor(&wCon);
    wPlano = CodigoNovo(wCon, p->Cabecalho, p->ChavePlano, [&] {
      return wServidor.GetChave_CodConfGIA(p->Cabecalho, p->ChavePlano, 0);
    });
  }
  const std::string wDescPlano = wDescricao.empty() ? wDeclaracao + " " + IntToStr(wPlano) : wDescricao;
  TTextoSQL g;
  if (wNovo) {
    g << "insert into ";
    g.Identificador(p->Cabecalho) << " (";
    g.Identificador(p->ChavePlano) << ", ";
    g.Identificador(p->DescricaoPlano);
    if (wGeraE220) g << ", BDGERAUTOE220";
    g << ") values (" << wPlano << ", ";
    g.Literal(wDescPlano);
    if (wGeraE220) {
      g << ", ";
      g.Literal(*wGeraE220 ? "TRUE" : "FALSE");
    }
    g << ")";
  } else if (!wDescricao.empty() || wGeraE220) {
    g << "update ";
    g.Identificador(p->Cabecalho) << " set ";
    if (!wDescricao.empty()) {
      g.Identificador(p->DescricaoPlano) << " = ";
      g.Literal(wDescricao);
      if (wGeraE220) g << ", ";
    }
    if (wGeraE220) {
      g << "BDGERAUTOE220 = ";
      g.Literal(*wGeraE220 ? "TRUE" : "FALSE");
    }
    g << " where ";
    g.Identificador(p->ChavePlano) << " = " << wPlano;
  }
  if (!g.Texto().empty()) wCon.ExecSQL(g.Texto());

  TComponent wDono(nullptr);
  // The quadros: the one of each classification updated, or a new one.
  int wQuadrosNovos = 0;
  std::map<std::string, int> wCodigos = wQuadrosBanco;
  TDAOFactory* q = p->NovoQuadro(&wDono);
  for (const TQuadroArquivo& a : wQuadros) {
    const auto b = wQuadrosBanco.find(a.Classificacao);
    int wCodigo = b != wQuadrosBanco.end() ? b->second : a.Codigo;
    TTextoSQL s("select * from ");
    s.Identificador(p->Quadros) << " where ";
    s.Identificador(p->ChaveQuadro) << " = " << wCodigo;
    q->CommandText(s.Texto());
    if (b != wQuadrosBanco.end()) {
      q->Edit();
    } else {
      if (!wCodigo) {
        if (auto* d = dynamic_cast<TOKA_BASE_TCONFDECLANRJQMGR*>(q))
          wCodigo = CodigoNovo(
              wCon, p->Quadros, p->ChaveQuadro, [&] { return d->GetChaveServidor(0, 1); }, wCodigosArquivo);
        else if (auto* st = dynamic_cast<TOKA_BASE_TCONFGIASTQMGR*>(q))
          wCodigo = CodigoNovo(
              wCon, p->Quadros, p->ChaveQuadro, [&] { return st->GetChaveServidor(0, 1); }, wCodigosArquivo);
        else {
          auto* e = static_cast<TOKA_ESTADOS_TCONFGIAQPADRAOMGR*>(q);
          wCodigo = CodigoNovo(
              wCon, p->Quadros, p->ChaveQuadro, [&] { return e->GetChave_CodQuadroGIA(p->Quadros, p->ChaveQuadro, 0); },
              wCodigosArquivo);
        }
      }
      q->Append();
      q->FieldByName(p->ChaveQuadro).SetAsInteger(wCodigo);
      ++wQuadrosNovos;
    }
    q->FieldByName(p->DescricaoQuadro).SetAsString(a.Descricao);
    q->FieldByName("BDCLASSIFICACAO").SetAsString(a.Classificacao);
    q->FieldByName("BDTIPO").SetAsInteger(a.Tipo);
    q->FieldByName("BDCODTIPO").SetAsInteger(a.TipoEspecifico);
    GravaOpcoes(*q, a.Opcoes, cOpcoesQuadro, 2, *p);
    q->Post();
    wCodigos[a.Classificacao] = wCodigo;
  }

  // The plan's fields: exactly the file's. A field without number keeps the one its quadro's item
  // had in the plan, or takes a new one.
  std::map<std::pair<int, int>, int> wNumerosAntes;
  {
    TTextoSQL a("select ");
    a.Identificador(p->QuadroFormula) << ", BDNUMITEM, ";
    a.Identificador(p->CampoFormula) << " from ";
    a.Identificador(p->Formulas) << " where ";
    a.Identificador(p->PlanoFormula) << " = " << wPlano;
    for (const auto& l : wCon.ConsultaSQL(a.Texto()))
      if (!l[1].IsNull())
        wNumerosAntes.emplace(std::make_pair(static_cast<int>(l[0].AsInt64()), static_cast<int>(l[1].AsInt64())),
                              static_cast<int>(l[2].AsInt64()));
  }
  TTextoSQL d("delete from ");
  d.Identificador(p->Formulas) << " where ";
  d.Identificador(p->PlanoFormula) << " = " << wPlano;
  wCon.ExecSQL(d.Texto());
  TDAOFactory* f = p->NovaFormula(&wDono);
  TTextoSQL v("select * from ");
  v.Identificador(p->Formulas) << " where 1 = 0";
  f->CommandText(v.Texto());
  for (const TCampoArquivo& a : wCampos) {
    int wCampo = a.Campo;
    if (!wCampo) {
      const auto k = wNumerosAntes.find({wCodigos.at(a.Quadro), a.Item});
      if (k != wNumerosAntes.end() && !wCamposArquivo.count(k->second)) {
        wCampo = k->second;
        wCamposArquivo[wCampo] = a.Linha;
      }
    }
    if (!wCampo) {
      for (;;) {
        if (auto* st = dynamic_cast<TOKA_BASE_TCONFGIASTFORMMGR*>(f))
          wCampo = st->GetChaveServidor(0, wCodigos.at(a.Quadro), 1, wPlano);
        else
          wCampo = static_cast<TOKA_ESTADOS_TCONFGIAFORMPADRAOMGR*>(f)->GetChave_NumCampoGIA(p->Formulas,
                                                                                            p->CampoFormula, 0);
        if (!wCamposArquivo.count(wCampo)) break;
      }
      wCamposArquivo[wCampo] = a.Linha;
    }
    f->Append();
    f->FieldByName(p->PlanoFormula).SetAsInteger(wPlano);
    f->FieldByName(p->QuadroFormula).SetAsInteger(wCodigos.at(a.Quadro));
    f->FieldByName(p->CampoFormula).SetAsInteger(wCampo);
    f->FieldByName("BDNUMITEM").SetAsInteger(a.Item);
    f->FieldByName(p->DescricaoFormula).SetAsString(a.Descricao);
    f->FieldByName(p->TextoFormula).SetAsString(a.Formula);
    GravaOpcoes(*f, a.Opcoes, cOpcoesCampo, cQtdOpcoesCampo, *p);
    f->Post();
  }
  wTransacao.Commit();
  std::cout << "Plano " << wPlano << " da " << wDeclaracao << (wNovo ? " criado" : " gravado") << ": "
            << wQuadros.size() << " quadro(s) no arquivo (" << wQuadrosNovos << " novo(s)), " << wCampos.size()
            << " campo(s). Próximo passo: \""
            << (wEstadual                                 ? "escrita empresa gia-estadual --plano " + IntToStr(wPlano)
                : p->Numeracao == TTabelasPlano::GiaSt      ? "escrita empresa gia-st --apura sim --configuracao " +
                                                             IntToStr(wPlano)
                : std::string(p->Nome) == "declan-rj" ? "escrita exportar declan-rj --plano " + IntToStr(wPlano)
                                                      : std::string("escrita empresa plano-declaracao"))
            << "\".\n";
  return 0;
}

}  // namespace EmpresaPlanoDeclaracao_

TComando ComandoEmpresaPlanoDeclaracao() {
  return {"plano-declaracao",
          "Grava o plano (quadros e fórmulas) da DAPI, da GIA-ES, da GIA-PR, da GIA-RJ, da GIA-RO, da DECLAN-RJ, da "
          "DOT ou a configuração da GIA-ST a partir de um arquivo de texto",
          {{"--declaracao", "dapi, gia-es, gia-pr, gia-rj, gia-ro, declan-rj, dot ou gia-st", true},
           {"--arquivo", "Arquivo do plano: linhas quadro;... e campo;... (ver o README)", true},
           {"--plano",
            "Código do plano (sem ele, um novo, dado pelo servidor; obrigatório na DECLAN-RJ, na DOT e na GIA-ST)"},
           {"--descricao", "Descrição do plano (até 100 caracteres)"},
           {"--gera-e220", "GIA-ST: sim ou não, a apuração gera os ajustes E220 dos lançamentos de ajuste (num plano "
                           "novo, padrão não; sem a opção, fica o que estava)"},
           {"--banco", cDescricaoBanco}},
          EmpresaPlanoDeclaracao_::PlanoDeclaracao};
}

}  // namespace escrita::app
