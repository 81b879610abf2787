// The lookups of the code-search edit by family: declaration configurations (quadros, formula
// fields, quadro types, configuration headers, accounting-link items), code tables, entries, plans
// and company registries, and the lookups that depend on the edit's context. One row of the kinds
// table per kind or per group of kinds that share a lookup.
//
// What reaches the statements from the screen is a number only: the typed code, the code of a
// master edit or of a master control. A lookup whose master is missing (or 0) runs a statement that
// finds nothing, so the code is reported as not registered instead of being judged on the rows of
// an earlier search.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assessment/config/uConfiguracaoQuadrosPadraoMGR.h"
#include "assessment/config/uOKA_BASE_TTAB_LISTAOCO_GIASP.h"
#include "assessment/config/uOKA_EMP_TSALDOGIA.h"
#include "assessment/config/uQuadrosDeclaracoesDBMGR.h"
#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TCONFATVMSNDBMGR.h"
#include "core/uOKA_BASE_TNATOPCONFSNDBMGR.h"
#include "core/uOKA_BASE_TTABRECDEDI200DBMGR.h"
#include "core/uUtil_YK.h"
#include "export/federal/uOKA_BASE_TPLANOCPRBREINFDBMGR.h"
#include "import/realestate/uCONTRATO_IMOBILIARIODBMGR.h"
#include "plans/state/uOKA_BASE_TCOMPLEMENTOAJUSTESCDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "simples/uOKA_BASE_TCONF_SNDBMGR.h"
#include "ui/controls/uComboBox_YK.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"
#include "ui/controls/uMaskEdit_Search_YK_NaturezaOperacao.h"

namespace escrita {

namespace uEdit_Codigo_Search_YKConsultas_ {

using TTipos = std::map<int, TPesquisaCodigoYK>;

// A standard lookup through a plain object on the table: columns read, the key column compared with
// the typed code, a further condition of the program's own, the columns shown, the message.
struct TLinha {
  TTypeCodeYK Tipo;
  const char* Tabela;
  const char* Campos;
  const char* Chave;
  const char* Extra;
  const char* Descricao;
  const char* Adicional;
  const char* Mensagem;
  bool Sempre = false;
  bool Masters = false;
};

void Padrao(TTipos& t, const TLinha& l, const char* prModulo = "dmYKConsulta") {
  TPesquisaCodigoYK& w = t[l.Tipo];
  w.Objeto = opQ;
  w.Tabela = l.Tabela;
  w.Modulo = prModulo;
  w.Campos = *l.Campos ? l.Campos : "*";
  w.CampoChave = l.Chave;
  w.CondicoesExtras = l.Extra;
  w.CampoDescricao = l.Descricao;
  w.CampoDescricaoAdicional = l.Adicional;
  w.Mensagem = l.Mensagem;
  w.Sempre = l.Sempre;
  w.Masters = l.Masters;
}

// The code of the master edit (0 when there is none or its text is not a whole number).
int64_t Mestre(const TEdit_Codigo_Search_YK& e) {
  if (!e.EditMaster()) return 0;
  const Variant v = e.EditMaster()->Valor();
  return v.IsNull() ? 0 : v.AsInt64();
}

// The integer value of master control prIndice (0 when missing).
int ItemMestre(const TEdit_Codigo_Search_YK& e, int prIndice) {
  return e.MasterControlCount() > prIndice ? e.EditsMaster().Items(prIndice).GetValorInteger() : 0;
}

std::string Campo(TDAOFactory& d, const std::string& prCampo) {
  TField* f = d.FindField(prCampo);
  return f ? f->AsString() : std::string();
}

void Paineis(TEdit_Codigo_Search_YK& e, const std::string& prDescricao, const std::string& prAdicional) {
  if (e.Panel()) e.Panel()->SetCaption(prDescricao);
  if (e.PanelAdicional()) e.PanelAdicional()->SetCaption(prAdicional);
}

// prTexto broken into lines of at most prLargura characters, at blanks where it can (a longer word is
// cut).
std::string QuebraLinha(const std::string& prTexto, size_t prLargura) {
  std::string w, wLinha;
  auto fecha = [&]() {
    if (!w.empty()) w += '\n';
    w += wLinha;
    wLinha.clear();
  };
  size_t p = 0;
  while (p < prTexto.size()) {
    const size_t q = prTexto.find(' ', p);
    std::string wPalavra = prTexto.substr(p, q == std::string::npos ? std::string::npos : q - p);
    p = q == std::string::npos ? prTexto.size() : q + 1;
    if (wPalavra.empty()) continue;
    if (!wLinha.empty() && wLinha.size() + 1 + wPalavra.size() > prLargura) fecha();
    while (wPalavra.size() > prLargura) {
      if (!wLinha.empty()) fecha();
      wLinha = wPalavra.substr(0, prLargura);
      wPalavra.erase(0, prLargura);
      fecha();
    }
    if (!wPalavra.empty()) wLinha += (wLinha.empty() ? "" : " ") + wPalavra;
  }
  if (!wLinha.empty()) fecha();
  return w;
}

// A statement that finds nothing (the lookup of a kind whose master is missing).
TTextoSQL Nada(const char* prTabela) {
  TTextoSQL s("select * from ");
  s.Identificador(prTabela);
  s << " where 1 = 0";
  return s;
}

// ---- 11.112: declaration configuration lookups

void Quadros(TTipos& t) {
  // Federal quadros: the quadro base's lookup; the description (or the classification and the
  // description) shown; a title quadro refused.
  struct TFederal {
    TTypeCodeYK Tipo;
    std::function<TDAOFactory*(TComponent*)> Cria;
    const char* Codigo;
    bool ComTipo;
    bool Classificacao;
    bool NovoPorPesquisa;
  };
  const TFederal cFederais[] = {
      {tcConfIPIQuadro, [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFIPIQMGR::CreateMgr(o, false); }, "IPI", false, false, false},
      {tcConfIRLPQuadro, [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFIRLPQMGR::CreateMgr(o, false); }, "IRLP", true, false, false},
      {tcConfCIAPQuadro, [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFCIAPQMGR::CreateMgr(o, false); }, "CIAP", false, false, false},
      {tcConfICMSSPEDQuadro, [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFICMSSPEDQMGR::CreateMgr(o, false); }, "ICMSSPED", false, false, false},
      {tcConfDASNQuadro, [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFDASNQMGR::CreateMgr(o, false); }, "DASN", false, false, false},
      {tcConfBLOCOPQuadro, [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFBLOCOPQMGR::CreateMgr(o, false); }, "BLOCOP", true, false, false},
      {tcConfDAMEFQuadro, [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFDAMEFQMGR::CreateMgr(o, false); }, "DAMEF", false, false, false},
      {tcConfDOTQuadro, [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFDOTQMGR::CreateMgr(o, false); }, "DOT", false, true, false},
      {tcConfDFCQuadro, [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFDFCQMGR::CreateMgr(o, false); }, "DFC", false, true, false},
      {tcConfGIASTQuadro, [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFGIASTQMGR::CreateMgr(o, false); }, "GIAST", false, false, false},
      {tcConfQuadrosDeclan, [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFDECLANRJQMGR::CreateMgr(o, false); }, "DECLANRJ", false, true, true},
  };
  for (const TFederal& f : cFederais) {
    TPesquisaCodigoYK& w = t[f.Tipo];
    w.Objeto = opM;
    w.CriaGerente = f.Cria;
    w.NovoObjetoPorPesquisa = f.NovoPorPesquisa;
    const bool wComTipo = f.ComTipo;
    w.Seleciona = [wComTipo](const TEdit_Codigo_Search_YK&, TDAOFactory& d, int c) {
      if (auto* fed = dynamic_cast<TConfiguracaoQuadrosPadraoMGR*>(&d)) {
        fed->GetSelectEdit_codigoYK(Variant(c), wComTipo ? std::vector<std::string>{"BDCODTIPO"} : std::vector<std::string>{});
      } else if (auto* est = dynamic_cast<TOKA_ESTADOS_TCONFGIAQPADRAOMGR*>(&d)) {
        est->GetSelectEdit_codigoYK(Variant(c));
      }
    };
    const std::string wDesc = std::string("BDDESCQ") + f.Codigo;
    w.CampoDescricao = f.Classificacao ? "BDCLASSIFICACAO" : wDesc;
    w.CampoDescricaoAdicional = f.Classificacao ? wDesc : "";
    w.Mensagem = "Quadro não cadastrado! F4 para cadastrar.";
    w.TituloDeGrupo = true;
  }
  // The other states' quadros: a plain object on the state's table.
  for (auto [k, tabela] : {std::pair{tcConfGIAMSQuadro, "OKA_ESTADOS_TCONFGIAMSQ"}, std::pair{tcConfGIAMTQuadro, "OKA_ESTADOS_TCONFGIAMTQ"},
                           std::pair{tcConfGIARNQuadro, "OKA_ESTADOS_TCONFGIARNQ"}, std::pair{tcConfGIARSQuadro, "OKA_ESTADOS_TCONFGIARSQ"}}) {
    Padrao(t, {k, tabela, "BDDESCQUADRO, BDCLASSIFICACAO, bdtipo", "BDCODQUADRO", "", "BDCLASSIFICACAO", "BDDESCQUADRO",
               "Quadro não cadastrado! F4 para cadastrar."});
    t[k].TituloDeGrupo = true;
  }
  Padrao(t, {tcConfSimplesNacionalQuadros, "OKA_BASE_TCONF_SN_Q", "BDDESCQSIMPNAC, BDCLASSIFICACAOSIMPNAC", "BDCODQSIMPNAC", "",
             "BDCLASSIFICACAOSIMPNAC", "BDDESCQSIMPNAC", "Quadro não cadastrado! F4 para cadastrar."});

  // Formula fields: the field of the configuration and quadro of the masters.
  const std::tuple<TTypeCodeYK, const char*, const char*, const char*> cCampos[] = {
      {tcConfIPICampo, "OKA_BASE_TCONFIPIFORM", "BDNUMCAMPOIPI", "BDDESCFORMIPI"},
      {tcConfIRLPCampo, "OKA_BASE_TCONFIRLPFORM", "BDNUMCAMPOIRLP", "BDDESCFORMIRLP"},
      {tcConfDIMECampo, "OKA_ESTADOS_TCONFDIMEFORM", "BDNUMCAMPODIME", "BDDESCFORMDIME"},
      {tcConfCIAPCampo, "OKA_BASE_TCONFCIAPFORM", "BDNUMCAMPOCIAP", "BDDESCFORMCIAP"},
      {tcConfICMSSPEDCampo, "OKA_BASE_TCONFICMSSPEDFORM", "BDNUMCAMPOICMSSPED", "BDDESCFORMICMSSPED"},
      {tcConfDACONCampo, "OKA_BASE_TCONFDACONFORM f", "BDNUMCAMPODACON", "BDDESCFORMDACON"},
      {tcConfBLOCOPFormula, "OKA_BASE_TCONFBLOCOPFORM", "BDNUMCAMPOBLOCOP", "BDDESCFORMBLOCOP"},
      {tcConfDAMEFCampo, "OKA_BASE_TCONFDAMEFFORM", "BDNUMCAMPODAMEF", "BDDESCFORMDAMEF"},
      {tcConfGIASPCampo, "OKA_ESTADOS_TCONFGIASPFORM", "BDNUMCAMPO", "BDDESCFORM"},
      {tcConfGIAESCampo, "OKA_ESTADOS_TCONFGIAESFORM", "BDNUMCAMPO", "BDDESCFORM"},
      {tcConfGIAMGCampo, "OKA_ESTADOS_TCONFGIAMGFORM", "BDNUMCAMPO", "BDDESCFORM"},
      {tcConfGIAMGIXCampo, "OKA_ESTADOS_TCONFGIAMGIX", "BDNUMCAMPO", "BDDESCFORM"},
      {tcConfGIAMSCampo, "OKA_ESTADOS_TCONFGIAMSFORM", "BDNUMCAMPO", "BDDESCFORM"},
      {tcConfGIAMTCampo, "OKA_ESTADOS_TCONFGIAMTFORM", "BDNUMCAMPO", "BDDESCFORM"},
      {tcConfGIAPRCampo, "OKA_ESTADOS_TCONFGIAPRFORM", "BDNUMCAMPO", "BDDESCFORM"},
      {tcConfGIARJCampo, "OKA_ESTADOS_TCONFGIARJFORM", "BDNUMCAMPO", "BDDESCFORM"},
      {tcConfGIARNCampo, "OKA_ESTADOS_TCONFGIARNFORM", "BDNUMCAMPO", "BDDESCFORM"},
      {tcConfGIARSCampo, "OKA_ESTADOS_TCONFGIARSFORM", "BDNUMCAMPO", "BDDESCFORM"},
      {tcConfGIAROCampo, "OKA_ESTADOS_TCONFGIAROFORM", "BDNUMCAMPO", "BDDESCFORM"},
      {tcConfGIADFCampo, "OKA_ESTADOS_TCONFGIADFFORM", "BDNUMCAMPO", "BDDESCFORM"},
      {tcConfGIATOCampo, "OKA_ESTADOS_TCONFGIATOFORM", "BDNUMCAMPO", "BDDESCFORM"},
  };
  for (const auto& [k, tabela, chave, desc] : cCampos) {
    const std::string wTabela = tabela;
    Padrao(t, {k, "", desc, chave, "", desc, "", "Campo não cadastrado! F4 para cadastrar.", false, true});
    t[k].ChavesMultiSelecao = k == tcConfIRLPCampo;
    t[k].Tabela = wTabela.substr(0, wTabela.find(' '));
    if (wTabela.find(' ') != std::string::npos) {
      // The DACON fields under their alias.
      const std::string wChave = chave, wDesc = desc;
      t[k].Consulta = [wChave, wDesc](const TEdit_Codigo_Search_YK&, int c) {
        TTextoSQL s("select f.");
        s.Identificador(wDesc);
        s << " from OKA_BASE_TCONFDACONFORM f where f.";
        s.Identificador(wChave);
        s << " = " << c;
        return s;
      };
    }
  }

  // Federal quadro types: the types of a tax (or of a list of taxes).
  const std::tuple<TTypeCodeYK, int, std::vector<int>> cTiposFederais[] = {
      {tcConfIRLPTipoQuadro, 1, {}}, {tcConfIPITipoQuadro, 2, {}},       {tcConfCofinsTipoQuadro, 3, {}},
      {tcConfPisTipoQuadro, 4, {}},  {tcConfCIAPTipoQuadro, 6, {}},      {tcConfICMSSPEDTipoQuadro, 7, {}},
      {tcConfDACONTipoQuadro, 8, {8, 4, 3}}, {tcConfDASNTipoQuadro, 9, {}}, {tcConfBLOCOPTipoQuadro, 10, {}},
      {tcConfGIASTTipoQuadro, 11, {}},
  };
  for (const auto& [k, imp, varios] : cTiposFederais) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* o) -> TDAOFactory* { return TConfiguracaoQuadrosPadraoMGR::CreateMgr(o, false); };
    const int wImp = imp;
    const std::vector<int> wVarios = varios;
    w.Seleciona = [wImp, wVarios](const TEdit_Codigo_Search_YK&, TDAOFactory& d, int c) {
      static_cast<TConfiguracaoQuadrosPadraoMGR&>(d).GetSelectEdit_TipoQuadroEspecifico(Variant(c), wImp, wVarios);
    };
    w.CampoDescricao = "BDDESCCONFTIPO";
    w.Mensagem = "Quadro específico não cadastrado!";
  }
  // State quadro types: the types a state and declaration kind are assigned (any with state 0).
  const std::tuple<TTypeCodeYK, int, int> cTiposEstaduais[] = {
      {tcConfDOTTipoQuadro, 8, 2},    {tcConfDIMETipoQuadro, 24, 0},  {tcConfGIASPTipoQuadro, 26, 0},
      {tcConfGIAMGTipoQuadro, 11, 0}, {tcConfGIAESTipoQuadro, 8, 0},  {tcConfDAMEFTipoQuadro, 11, 1},
      {tcConfGIAPRTipoQuadro, 18, 0}, {tcConfGIAROTipoQuadro, 21, 0}, {tcConfBaseTipoQuadro, 0, 0},
      {tcConfGIARJTipoQuadro, 19, 0}, {tcConfDFCTipoQuadro, 18, 3},   {tcConfGIADFTipoQuadro, 7, 0},
      {tcConfDeclanTipoQuadro, 19, 4}, {tcConfGIATOTipoQuadro, 27, 0},
  };
  for (const auto& [k, uf, tipo] : cTiposEstaduais) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFDOTQMGR::CreateMgr(o, false); };
    w.NovoObjetoPorPesquisa = k == tcConfBaseTipoQuadro;
    const int wUF = uf, wTipo = tipo;
    w.Seleciona = [wUF, wTipo](const TEdit_Codigo_Search_YK&, TDAOFactory& d, int c) {
      static_cast<TOKA_ESTADOS_TCONFGIAQPADRAOMGR&>(d).GetSelectEdit_TipoQuadroEspecifico(Variant(c), wUF, wTipo);
    };
    w.CampoDescricao = "bddesctipo";
    w.Mensagem = "Quadro específico não cadastrado!";
  }

  // Configuration headers and items.
  Padrao(t, {tcConfDASN, "OKA_BASE_TCONFDASN", "BDDESCDASN", "BDCODCONFDASN", "", "BDDESCDASN", "",
             "Configuração não cadastrado! F4 para cadastrar."});
  {
    TPesquisaCodigoYK& w = t[tcNrCampoDimeSC];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* o) -> TDAOFactory* { return TOKA_EMP_TSALDOGIASCMGR::CreateMgr(o, false, false); };
    w.Seleciona = [](const TEdit_Codigo_Search_YK& e, TDAOFactory& d, int c) {
      static_cast<TOKA_EMP_TSALDOGIASCMGR&>(d).GetConsultaNrItemQuadroDime(ItemMestre(e, 0), ItemMestre(e, 1), c);
    };
    w.Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
      if (prAchou || e.AceitaNaoCadastrado())
        Paineis(e, prAchou ? Campo(d, "BDNUMITEM") : "", prAchou ? Campo(d, "BDDESCFORMDIME") : "");
      else
        e.pInconsistencia("Item não cadastrado!");
    };
  }
  // Accounting-link items of a kind of link; the SPED accounts leave three items out.
  const std::pair<TTypeCodeYK, int> cVinculos[] = {
      {tcVincTotGIASP, 35}, {tcVincTotDimeSC, 35}, {tcVincTotPis, 37},  {tcVincTotCofins, 36}, {tcVincTotGIAES, 35},
      {tcVincTotIPI, 38},   {tcVincTotIRLP, 40},   {tcVincTotGIAMG, 35}, {tcVincTotGIAMS, 35},  {tcVincTotGIAMT, 35},
      {tcVincTotGIAPR, 35}, {tcVincTotGIARJ, 35},  {tcVincTotGIARN, 35}, {tcVincTotGIARS, 35},  {tcVincTotGIARO, 35},
      {tcVincTotGIADF, 35}, {tcVincTotSPED, 502},  {tcVincTotSPEDContasContab, 502},
  };
  for (const auto& [k, conta] : cVinculos) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opS;
    const int wConta = conta;
    const bool wContab = k == tcVincTotSPEDContasContab;
    w.Consulta = [wConta, wContab](const TEdit_Codigo_Search_YK&, int c) {
      TTextoSQL s("select * from TITEMCONFIGONLINE where BDCODITEMONLINE = ");
      s << c << " and BDCODTIPOCONTA = " << wConta;
      if (wContab) s << " and BDCODITEMONLINE NOT IN (261,274,279) ";
      return s;
    };
    w.CampoDescricao = "BDDESCRICAO";
    w.Mensagem = "Código do vinculo inválido!";
    w.Sempre = true;
  }
}

// ---- 11.113: code tables

void TabelasCodigos(TTipos& t) {
  const TLinha cLinhas[] = {
      {tcCST, "OKA_BASE_TCST", "BDDESCCST", "bdCODCST", "", "BDDESCCST", "", "CST não cadastrada! F4 para cadastrar.", false, true},
      {tcCSTLan, "OKA_BASE_TCST", "bdCODCST, BDDESCCST", "bdID", "", "BDDESCCST", "bdCODCST", "CST não cadastrada! F4 para cadastrar.", false, true},
      {tcCFPS, "OKA_BASE_TCFPS", "BDDESCCFPS", "bdCODCFPS", "", "BDDESCCFPS", "", "CFPS não cadastrada! F4 para cadastrar.", false, true},
      {tcCFPSLan, "OKA_BASE_TCFPS", "BDCODCFPS, BDDESCCFPS", "BDID", "", "BDDESCCFPS", "BDCODCFPS", "CFPS não cadastrada! F4 para cadastrar.", false, true},
      {tcCADOREC, "OKA_BASE_TCADOREC", "BDCODOREC, BDDESCOREC", "BDCODOREC", "", "BDDESCOREC", "", "Código de receita não cadastrado! F4 para cadastrar."},
      {tcCODCTA, "OKA_BASE_TTABCTA", "BDCODCTA, BDCONTACTA, BDDESCCTA", "BDCODCTA", "", "BDCONTACTA", "BDDESCCTA", "Código da conta não cadastrado! F4 para cadastrar."},
      {tcGrupoTensao, "OKA_BASE_TTABGTENSAO", "", "BDCODTENSAO", "", "BDDESTENSAO", "", "Código de tensão inválido!"},
      {tcTipoSerTF, "OKA_BASE_TTABTIPOSERTF", "", "BDCODTIPOSER", "", "BDCODEXPSER", "BDDESCTIPOSER", "Tipo do serviço inválido!"},
      {tcTabClassEneTel, "OKA_BASE_TTABCLASSENETEL", "", "BDCODCLAENETEL", "and BDMODELO = 21", "BDDESCLAENETEL", "", "Código de classificação de item inválido!"},
      {tcTabClassEneTel62, "OKA_BASE_TTABCLASSENETEL", "", "BDCODCLAENETEL", "and BDMODELO = 62", "BDDESCLAENETEL", "", "Código de classificação de item inválido!"},
      {tcTabTipoTran, "OKA_BASE_TTABTIPOTRAN", "", "BDCODTRAN", "", "BDCODEXPTRAN", "BDDESCTRAN", "Ordem de tipo de transporte inválido!"},
      {tcNatBCPISCOFINS, "OKA_BASE_TNATBCPISCOFINS", "", "BDCODNATBC", "", "BDREGEXP", "BDDESCRICAO", "Código inválido!"},
      {tcNatRec, "OKA_BASE_TTAB_NATREC", "BDNATREC, BDDESCRICAO", "BDCODNATREC", "", "BDNATREC", "BDDESCRICAO", "Código inválido!"},
      {tcCadTipoDemDoc, "OKA_BASE_TCADTIPODEMDOC", "", "BDCODTIPODOC", "", "BDDESCRICAO", "", "Código do tipo de documento não cadastrado! F4 para cadastrar."},
      {tcIndOrigemProcRef, "OKA_BASE_TTABINDORIG", "", "BDORDEMINDORIG", "", "BDINDORIG", "BDDESCRICAOORIG", "Indicador da origem inválido!"},
      {tcCodItem1400, "OKA_BASE_TTABCODITEM1400", "BDCODEXPITEM1400, BDDESCRICAO", "BDORDEMITEM1400", "", "BDCODEXPITEM1400", "BDDESCRICAO", "Item IPM(1400) não cadastrado!"},
      {tcComTelCom, "OKA_BASE_TTABCLASSCONS", "BDCODCONS, BDCODEXP, BDDESCRICAO", "BDCODCONS", "", "BDCODEXP", "BDDESCRICAO", "Código inválido!"},
      {tcTAB6_TPSER, "OKA_BASE_TTAB6_TIPOSER", "BDCODTIPOSEREXP, BDDESCRICAO", "BDORDEMTAB6_TPSER", "", "BDDESCRICAO", "BDCODTIPOSEREXP", "Código inválido!"},
      {tcEnqLegal, "OKA_BASE_TENQLEGAL", "", "bdCODLEGAL", "", "bdDESCRICAO", "", "Código de enquadramento legal não cadastrado!", true},
      {tcIndOpe, "OKA_BASE_TINDOPERACAO", "", "BDCHAVE", "", "BDCODINDOP", "BDTIPOOPERACAO", "Código inválido!"},
      {tcVinculoMajoracaoitem, "OKA_BASE_TVINCMAJORACAOITEMIRLP", "", "BDCHAVEVINCITEM", "", "BDDESCITEM", "", "Código inválido!"},
      {tcTabSeloIPI, "OKA_BASE_TTABSELOIPI", "BDCODSELOIPI, BDDESCSELOIPI", "BDCODSELOIPI", "", "BDDESCSELOIPI", "", "Código de selo de IPI inválido!"},
      {tcTabClasseIPI, "OKA_BASE_TTABCLASSEIPI", "BDORDEMCLAIPI, BDCODCLASSEIPI, BDDESCCLASSEIPI", "BDORDEMCLAIPI", "", "BDCODCLASSEIPI", "BDDESCCLASSEIPI", "Ordem de classe de IPI inválido!"},
      {tcTabCodPos, "OKA_BASE_TTABCODPOS", "", "BDCODPOSSE", "", "BDDESCPOSSE", "BDCODPOSSEEX", "Código de posse inválido!"},
      {tcTabAjusteICMS, "OKA_BASE_TTABAJUICMS", "", "BDCODAJUICMS", "", "BDCODAJUPAD", "BDDESCAJU", "Código de ajuste de ICMS inválido!"},
      {tcTabAjusteICMSST, "OKA_BASE_TTABAJUICMSST", "", "BDCODAJUICMSST", "", "BDCODAJUST", "BDDESCAJU", "Código de ajuste de ICMS ST inválido!"},
      {tcTabCodICMSRec, "OKA_BASE_TTABCODICMSREC", "", "BDCODICMSREC", "", "BDICMSRECEXP", "BDDESCICMSREC", "Código de obrigação a recolher inválido!"},
      {tcTabOrigRegEsp, "OKA_BASE_TTABORIGREGESP", "", "BDORIGEMREGESP", "and BDORIGEMREGESP in (1, 5, 6, 7, 8, 9, 10, 11)", "BDCODIGOEXP", "BDDESCRICAO", "Código de origem inválido!"},
      {tcTabOrigPagtoImp, "OKA_BASE_TTABORIGPAGTOIMP", "", "BDORIGPAGTOIMP", "", "BDCODEXPORTAR", "BDDESCRICAO", "Código de origem inválido!"},
      {tcTabItemDebEsp, "OKA_BASE_TTABITEMDEBESP", "", "BDITEMDEBESP", "", "BDCODEXPORTAR", "BDDESCRICAO", "Item inválido!"},
      {tcTabelaDocumentosFiscais, "OKA_BASE_TTABDOCFIS", "", "BDCODDOCFIS", "", "BDDOCFIS", "BDDESCDOCFIS", "Item inválido!"},
      {tcTabAtividadesSimplesNacional, "OKA_BASE_TATIVIDADE_SN", "", "BDCODATIVSIMPNAC", "", "BDDESCATIV", "", "Atividade inválida!"},
      {tcTabLocPreSer, "OKA_BASE_TTABLOCPRESER", "", "BDCODLOCPRESER", "", "BDCODLOCEXP", "BDDESLOCPRESER", "Código do local de prestação de serviço inválido!"},
      {tcFatorR, "OKA_BASE_TTAB_R_SERSN", "", "BDCODIGOR", "", "BDFATORR", "BDDESCRICAO", "Fator R não cadastrado!"},
      {tcTipoMercadoria, "OKA_BASE_TTABTIPMERC", "", "BDCODTIPMERC", "", "BDDESCRICAO", "", ""},
      {tcTIPODOCCARGA, "OKA_BASE_TTABTIPODOCCARGA", "", "BDORDEMDOCCARGA", "", "BDDESC", "", "Código do tipo documento de carga inválido!"},
      {tcTipoOPDemDoc, "OKA_BASE_TAB_TIPO_OPERACAO", "", "BDIND_OPER", "", "BDDESCRICAO", "BDINDICADOR", "Código indicador tipo da operação inválido!"},
      {tcNatBCCredDemDoc, "OKA_BASE_TAB_BC_CRED", "", "BDNAT_BC_CRED", "", "BDDESCRICAO", "", "Código base de cálculo do crédito inválido!"},
      {tcOrigCredDemDoc, "OKA_BASE_TAB_IND_ORIG_CRED", "", "BDIND_ORIG_CRED", "", "BDINDICADOR", "BDDESCRICAO", "Código indicador de origem de crédito inválido!"},
      {tcCredPre, "OKA_BASE_TTABTPCREDPRE", "", "BDCODTPCREDPRE", "", "BDDESCFISCAL", "", "Código do tipo do documento não existe!"},
      {tcISSCABIPM, "OKA_BASE_TTABTIPODOCIPM", "", "BDTIPODOC", "", "BDDESCRICAO", "BDCODTIPODOCEXP", "Código de ISS ^IPM inválido!"},
      {tcCampoGIAE115, "OKA_BASE_TCAMPOGIAE115", "", "BDCODCAMPOGIARS", "", "BDDESCRICAO", "", "Código inválido!"},
      {tcConfAcoesImpE115, "OKA_BASE_TACOESIMPE115", "", "BDCODPLAE115", "", "BDINFCOMP", "", "Código inválido!"},
      {tcISSTHEMA, "OKA_BASE_TTABTIPODOCTHEMA", "", "BDCODDOC", "", "BDDESCRICAO", "BDCODDOCEXP", "Código de ISS ^Thema inválido!"},
      {tcedCompeticao, "OKA_BASE_TTIPOCOMPETICAO", "bdDESCRICAO", "BDCODCOMP", "", "bdDESCRICAO", "", "Competição não cadastrada! F4 para cadastrar."},
      {tcTabela4_7_1, "OKA_BASE_TTAB_4_7_1", "", "BDCODSUBAPURACAO", "", "BDCODSUBAPURACAO", "BDDESCRICAO", "Código inválido!"},
      {tcConfTabInfAD55, "OKA_BASE_TTABINFAD55", "", "BDORDEM55", "", "BDCODINFAD55", "BDDESCRICAO", "Código inválido!"},
      {tcCodFumdes, "OKA_BASE_TTABFUMDES", "BDORDEMFUMDES, BDCODFUMDES, BDDESCRICAO", "BDORDEMFUMDES", "", "BDCODFUMDES", "BDDESCRICAO", "Item inválido!"},
      {tcCodFundoSocial, "OKA_BASE_TTABFUNDOSOCIAL", "BDORDEMFUNSOC, BDCODFUNSOC, BDDESCRICAO", "BDORDEMFUNSOC", "", "BDCODFUNSOC", "BDDESCRICAO", "Item inválido!"},
      {tcTribuBenefExt, "OKA_REINF_TRIB_REND_BENEFIC_EXT", "BDCHAVE, BDDESC", "BDCHAVE", "", "BDDESC", "", "Indicador de natureza da retenção na fonte inválido!"},
      {tcInfoBenefExt, "OKA_REINF_INFO_BENEFIC_REND_EXT", "BDCHAVE, BDDESC", "BDCHAVE", "", "BDDESC", "", "Indicador de natureza da retenção na fonte inválido!"},
  };
  for (const TLinha& l : cLinhas) Padrao(t, l);
  // Partial totalizers: the content also as the hint of the additional panel, in lines of at most
  // 100 characters.
  Padrao(t, {tcTTABTOTPAR, "OKA_BASE_TTABTOTPAR", "BDORDEMTOT, BDCODIGOTOT, BDCONTEUDOTOT", "BDORDEMTOT", "", "BDCODIGOTOT",
             "BDCONTEUDOTOT", "Totalizador não cadastrado!"});
  t[tcTTABTOTPAR].Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
    if (e.PanelAdicional()) e.PanelAdicional()->SetHint("");
    if (!prAchou) {
      if (!e.AceitaNaoCadastrado()) e.pInconsistencia("Totalizador não cadastrado!");
      return;
    }
    const std::string wConteudo = Campo(d, "BDCONTEUDOTOT");
    Paineis(e, Campo(d, "BDCODIGOTOT"), wConteudo);
    if (e.PanelAdicional()) e.PanelAdicional()->SetHint(QuebraLinha(wConteudo, 100));
  };
  t[tcCST].DataSet = t[tcCSTLan].DataSet = "tbCST";
  t[tcCFPS].DataSet = t[tcCFPSLan].DataSet = "tbCFPS";

  // The accounts of energy, water and gas of the model the screen gives.
  {
    TPesquisaCodigoYK& w = t[tcContaEneAguaGas];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TTABCODCONS";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select * from OKA_BASE_TTABCODCONS where BDORDEMCONS = ");
      s << c << " and BDTIPOTAB = " << e.ModeloNF();
      return s;
    };
    w.CampoDescricao = "BDCODCONS";
    w.CampoDescricaoAdicional = "BDDESCONS";
    w.Mensagem = "Código da conta inválido!";
  }
  // Adjustment classes: on the SEF SC plan screen only those of state 24.
  {
    TPesquisaCodigoYK& w = t[tcTabCodAjuste];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TTABCODAJU";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select bdCODAJU, bdCODAJUPAD, bdDESCAJU from OKA_BASE_TTABCODAJU where bdCODAJU = ");
      s << c;
      if (e.Owner() && UpperCase(e.Owner()->ClassName()) == "TFRCADPLANOACOESSEFSC") s << " and bdCODUF = 24";
      return s;
    };
    w.CampoDescricao = "BDCODAJUPAD";
    w.CampoDescricaoAdicional = "BDDESCAJU";
    w.Mensagem = "Ordem de classe de ajuste inválida!";
  }
  // Document codes of a register: those with a row of the register in the document-type table
  // (C460: any document code).
  for (auto [k, registro] : {std::pair{tcTabDocFisC113, "C113"}, std::pair{tcTabDocFisC114, "C114"},
                             std::pair{tcTabDocFisE531, "E531"}, std::pair{tcTabDocFisC460, "C460"}}) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TTABDOCFIS";
    const bool wQualquer = k == tcTabDocFisC460;
    const std::string wRegistro = registro;
    w.Consulta = [wQualquer, wRegistro](const TEdit_Codigo_Search_YK&, int c) {
      TTextoSQL s("select d.BDCODDOCFIS, d.BDDOCFIS, d.BDDESCDOCFIS from OKA_BASE_TTABDOCFIS d ");
      s << (wQualquer ? TTextoSQL("left outer join") : TTextoSQL("inner join"))
        << " oka_base_ttabdocfistipo t on (t.BDCODDOCFIS = d.BDCODDOCFIS and t.bdcodtipo = ";
      s.Literal(wRegistro);
      s << ") where d.BDCODDOCFIS = " << c << " order by d.bddocfis";
      return s;
    };
    w.CampoDescricao = "BDDOCFIS";
    w.CampoDescricaoAdicional = "BDDESCDOCFIS";
    w.Mensagem = "Item inválido!";
  }
  // IPI assessment adjustment codes: credit or debit, and the description.
  {
    TPesquisaCodigoYK& w = t[tcAjusteIPIE530];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TTABCODAJUAPUIPI";
    w.CampoChave = "BDCODAJU";
    w.Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
      if (!prAchou) {
        if (!e.AceitaNaoCadastrado()) e.pInconsistencia("Código ajuste não cadastrado!");
        return;
      }
      Paineis(e, TDAOFactory::CampoInteiro(&d, "BDDEBCRED") == 0 ? "Crédito" : "Débito", Campo(d, "BDDESC"));
    };
  }
  // Withholding natures: with a combo box as first master any registered one, otherwise those of
  // the six export codes.
  {
    TPesquisaCodigoYK& w = t[tcIND_NAT_RET];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TIND_NAT_RET";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select * from OKA_BASE_TIND_NAT_RET where BDCODIND_NAT_RET = ");
      s << c;
      const bool wCombo = e.MasterControlCount() > 0 && dynamic_cast<TComboBox*>(e.MasterControl(0)) != nullptr;
      if (!wCombo) s << " and bdregexp in ('01', '02', '03', '04', '05', '99')";
      return s;
    };
    w.CampoDescricao = "BDREGEXP";
    w.CampoDescricaoAdicional = "BDDESCRICAO";
    w.Mensagem = "Indicador de natureza da retenção na fonte inválido!";
  }
}

// ---- 11.114: entries, plans and company records

void Registros(TTipos& t) {
  // Referenced exits and entries of the company of the master edit.
  {
    TPesquisaCodigoYK& w = t[tcMovimentoSaidaExp];
    w.Objeto = opQ;
    w.Tabela = "OKA_EMP_TMOVSAI";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select first 1 S.BDNUMDOCINI, S.BDESPECIE, S.BDSERIE, S.BDDATAEMISSAO, S.BDMODELO, S.BDCHAVENFE "
                  "from OKA_EMP_TMOVSAI S join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = S.BDCODEMP and I.BDCHAVE = S.BDCHAVE) "
                  "where S.BDCODEMP = ");
      s << Mestre(e) << " and S.BDCHAVE = " << c
        << " and S.BDMODELO in (1, 55) and substring(cast(I.BDCODNAT as varchar(7)) from 1 for 1) = '7'";
      return s;
    };
    w.CampoDescricaoAdicional = "BDESPECIE";
    w.Mensagem = "Lançamento de saída não cadastrado!";
  }
  {
    TPesquisaCodigoYK& w = t[tcMovimentoEntradaExp];
    w.Objeto = opQ;
    w.Tabela = "OKA_EMP_TMOVENT";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select first 1 E.BDNUMDOCINI, E.BDESPECIE, E.BDSERIE, E.BDDATAENTRADAENT, E.BDCHAVENFE, E.BDCODTER, "
                  "E.BDMODELO from OKA_EMP_TMOVENT E join OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = E.BDCODEMP and "
                  "I.BDCHAVE = E.BDCHAVE) where E.BDCODEMP = ");
      s << Mestre(e) << " and E.BDCHAVE = " << c;
      if (e.MasterControlCount() > 1 && e.EditsMaster().Items(1).DataType == dtReferencia) {
        const Variant r = e.EditsMaster().Items(1).GetValor();
        s << " and E.BDREFLAN = " << (r.IsNull() ? 0 : r.AsInteger());
      }
      return s;
    };
    w.CampoDescricao = "BDNUMDOCINI";
    w.CampoDescricaoAdicional = "BDESPECIE";
    w.Mensagem = "Lançamento de entrada não cadastrado!";
  }
  // Process references: the document of the company (master edit, or the master controls).
  const std::tuple<TTypeCodeYK, const char*, const char*, const char*> cProcRef[] = {
      {tcMovimentoServicoProcRef, "OKA_EMP_TMOVSER", "E.BDNUMDOCINI", "Lançamento de serviço não cadastrado!"},
      {tcLancDemDocProcRef, "OKA_EMP_TMOVDEMAISDOC_F100", "E.BDNUMDOC", "Lançamento de demais documentos não cadastrado!"},
      {tcLanReducaoZProcRef, "OKA_EMP_TREDZ", "E.BDNUMCUPINI", "Lançamento de redução z não cadastrado!"},
      {tcMovimentoSaidaProcRef, "OKA_EMP_TMOVSAI", "E.BDNUMDOCINI, E.BDESPECIE, E.BDSERIE", "Lançamento de saída não cadastrado!"},
      {tcMovimentoEntradaProcRef, "OKA_EMP_TMOVENT", "E.BDNUMDOCINI, E.BDESPECIE, E.BDSERIE", "Lançamento de entrada não cadastrado!"},
  };
  for (const auto& [k, tabela, campos, mensagem] : cProcRef) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opQ;
    w.Tabela = tabela;
    const std::string wTabela = tabela, wCampos = campos;
    w.Consulta = [wTabela, wCampos](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select ");
      // Program text of the table above: each column a name.
      for (size_t i = 0, p = 0; p != std::string::npos; ++i) {
        const size_t q = wCampos.find(", ", p);
        if (i) s << ", ";
        s.Identificador(wCampos.substr(p, q == std::string::npos ? std::string::npos : q - p));
        p = q == std::string::npos ? q : q + 2;
      }
      s << " from ";
      s.Identificador(wTabela);
      s << " E where E.bdchave = " << c;
      if (e.MasterControlCount() < 2)
        s << " and E.BDCODEMP = " << Mestre(e);
      else
        s << e.GetSQLEditsMaster(tsNenhum);
      return s;
    };
    const std::string wPrimeiro = wCampos.substr(2, wCampos.find(',') == std::string::npos ? std::string::npos : wCampos.find(',') - 2);
    w.CampoDescricao = wPrimeiro;
    w.Mensagem = mensagem;
  }

  // Action and configuration plans: the line of the plan of the master edit.
  const std::tuple<TTypeCodeYK, const char*, const char*, const char*> cPlanos[] = {
      {tcPlanoAcoesCATSP, "OKA_BASE_TPLANOACOESCATSP", "BDCODPLACATSP", "Código configuração ação portaria CAT 66/2018 não cadastrado!"},
      {tcPlanoAcoesSEFSC, "OKA_BASE_TPLANOACOESSEFSC", "BDCODPLASEFSC", "Código configuração ação portaria SEF 377/2019 não cadastrado!"},
      {tcPlanoAcoesC177, "OKA_BASE_TPLANOACOESC177", "BDCODPLAC177", "Código da configuração C177 não cadastrado!"},
      {tcPlanoAcoesAjuste, "OKA_BASE_TPLANOACOESAJUSTE", "BDCODPLAAJUSTE", "Código de configuração da ação de ajustes C197/C597/D197 não cadastrado!"},
      {tcAcoesPlanosTroca, "OKA_BASE_TPLANOACOESTROCA", "BDCODPLATROCA", "Código inválido!"},
      {tcAcoesPlanosTrocaCFOP, "OKA_BASE_TPLANOCFOPCONF", "BDCODPLACFOP", "Código inválido!"},
      {tcPlanoAcoesDRCST, "OKA_BASE_TPLANOACOESCONFDRCST", "BDCODPLACONFDRCST", "Código inválido!"},
      {tcPlanoAcoesADRCST, "OKA_BASE_TPLANOACOESCONFADRCST", "BDCODPLANOCONFADRCST", "Código inválido!"},
  };
  for (const auto& [k, tabela, plano, mensagem] : cPlanos) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opQ;
    w.Tabela = tabela;
    const std::string wTabela = tabela, wPlano = plano;
    w.Consulta = [wTabela, wPlano](const TEdit_Codigo_Search_YK& e, int c) {
      if (!e.EditMaster() || Mestre(e) <= 0) {
        TTextoSQL s("select * from ");
        s.Identificador(wTabela);
        s << " where 1 = 0";
        return s;
      }
      TTextoSQL s("SELECT * FROM ");
      s.Identificador(wTabela);
      s << " WHERE ";
      s.Identificador(wPlano);
      s << " = " << Mestre(e) << " AND bdCHAVE = " << c << " ";
      return s;
    };
    w.Mensagem = mensagem;
  }
  Padrao(t, {tcPlanoConf1900, "OKA_BASE_TPLACONF1900", "", "BDCODPLANCONF1900", "", "BDDESCRICAO", "", "Código inválido!"});
  Padrao(t, {tcPlanoAcoes1900, "OKA_BASE_TPLANOACOESCONF1900", "", "BDCHAVE", "", "", "", "Código inválido!"});
  Padrao(t, {tcPlanoAcoes1250, "OKA_BASE_TPLANOACOESCONF1250", "", "BDCHAVE", "", "", "", "Código inválido!"});
  {
    TPesquisaCodigoYK& w = t[tcPlanoConf1250];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TPLACONF1250";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select PLA.*, UF.BDSIGLAUF from OKA_BASE_TPLACONF1250 PLA join TUF UF on (UF.BDCODUF = PLA.BDCODUF) "
                  "where PLA.BDCODPLANCONF1200 = ");
      s << c;
      TDAOFactory* m = e.EditMaster() ? e.EditMaster()->DaoFactoryAtual() : nullptr;
      if (m && !m->IsEmpty())
        s << " and PLA.BDCODUF = " << TDAOFactory::CampoInteiro(m, "BDCODUF");
      else
        s << " and PLA.BDCODUF in (19, 23)";
      return s;
    };
    w.CampoDescricao = "BDDESCRICAO";
    w.Mensagem = "Código inválido!";
  }
  // Automatic cost-centre plans: a warning, then the edit marked inconsistent.
  {
    TPesquisaCodigoYK& w = t[tcPlanoFiltrosCCAutomatico];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TPLANOFILTROSCCAUTO";
    w.CampoChave = "BDCODPLANOCCAUTO";
    w.Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory&, bool prAchou) {
      if (prAchou || e.AceitaNaoCadastrado()) return;
      MessageDlgKVT("Centro de custo automático não cadastrado! F4 para cadastrar.", mtWarning, TMsgDlgButtons{mbOK}, 0);
      e.pInconsistencia("");
    };
  }
  // Company registries.
  {
    TPesquisaCodigoYK& w = t[tcInfCom];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TCADINFCOM";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select BDCODINFCOM, BDDESCINFCOM from OKA_BASE_TCADINFCOM where BDORDEMINFCOM = ");
      s << c;
      if (e.EditMaster()) s << " and (bdCODEMP = " << Mestre(e) << " or bdCODEMP is null)";
      return s;
    };
    w.CampoDescricao = "BDCODINFCOM";
    w.CampoDescricaoAdicional = "BDDESCINFCOM";
    w.Mensagem = "Informação complementar não cadastrada! F4 para cadastrar.";
  }
  // Per-company registries keyed by the master's company: nothing without a company.
  const std::tuple<TTypeCodeYK, const char*, const char*, const char*, const char*, const char*, const char*> cEmpresa[] = {
      {tcMaqMRC, "OKA_BASE_TCADMAQMRC", "BDORDEMMAQ", "BDNRMAQ", "BDSERIEMAQ", "Máquina não cadastrada! F4 para cadastrar.", "BDCODEMP"},
      {tcCadTanques, "OKA_EMP_TCADTANQUE", "BDCODTANQUE", "BDNUMERO", "BDAPELIDO", "Tanque não cadastrado!", "BDCODEMP"},
      {tcCadBombas, "OKA_EMP_TCADBOMBA", "BDCODBOMBA", "BDSERIE", "BDFABRICANTE", "Bomba não cadastrado!", "BDCODEMP"},
      {tcEquipamentoSATCFe, "OKA_BASE_TEQUIPASAT", "BDCODEQUIPSAT", "", "", "Equipamento ^SAT ^CF-e não cadastrado!", "BDCODEMP"},
      {tcProcRefC890, "OKA_EMP_TPROCREFC890", "BDCHAVE", "", "", "", "BDCODEMP"},
      {tcEmpImobiliarios, "OKA_EMP_TCADEMPREENDIMENTO", "bdcodempreendimento", "BDNOMEEMPRE", "", "Empreendimento não cadastrado!", "bdcodemp"},
      {tcConfRedBCICMS, "OKA_EMP_TTABREDBCICMSSN", "bdchave", "", "", "Código inválido!", "bdcodemp"},
      {tcCadIncorp, "OKA_EMP_TCADINCORPORADORA", "BDCODINCORP", "BDNOMEINCORP", "", "Código inválido!", "BDCODEMP"},
  };
  for (const auto& [k, tabela, chave, desc, adic, mensagem, empresa] : cEmpresa) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opQ;
    w.Tabela = tabela;
    const std::string wTabela = tabela, wChave = chave, wEmpresa = empresa;
    w.Consulta = [wTabela, wChave, wEmpresa](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select * from ");
      s.Identificador(wTabela);
      s << " where ";
      s.Identificador(wEmpresa);
      s << " = " << Mestre(e) << " and ";
      s.Identificador(wChave);
      s << " = " << c;
      // Without the company (or with 0) nothing is found.
      if (Mestre(e) <= 0) s << " and 1 = 0";
      return s;
    };
    w.CampoDescricao = desc;
    w.CampoDescricaoAdicional = adic;
    w.Mensagem = mensagem;
  }
  t[tcEquipamentoSATCFe].Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
    if (prAchou || e.AceitaNaoCadastrado()) {
      std::string wData;
      if (prAchou) {
        TField* f = d.FindField("BDDATAINIOBRI");
        if (f && !f->IsNull()) wData = FormatDateTime("dd/mm/yyyy", f->AsDateTime());
      }
      Paineis(e, "Número de série: " + (prAchou ? Campo(d, "BDNRSERIE") : std::string()) + ", vigência a partir de " + wData, "");
    }
    if (!prAchou && !e.AceitaNaoCadastrado()) e.pInconsistencia("Equipamento ^SAT ^CF-e não cadastrado!");
  };
  t[tcEmpImobiliarios].Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
    if (prAchou || e.AceitaNaoCadastrado()) Paineis(e, prAchou ? Campo(d, "BDNOMEEMPRE") : "", "");
    if (!prAchou && !e.AceitaNaoCadastrado()) e.pInconsistencia("Empreendimento não cadastrado!");
  };
  Padrao(t, {tcIdDeclaracaoSN, "OKA_EMP_TID_DECLARACAO_SN_IC", "", "BDORDEM_DECLARACAO", "", "BDID_DECLARACAO", "", "Código inválido!"});
  Padrao(t, {tcNumeroDasSN, "OKA_EMP_TNUMERODAS_SN_IC", "", "BDORDEM_NUMERODAS", "", "BDNUMERODAS", "", "Código inválido!"});
}

// ---- 11.115: context-dependent lookups

void Contexto(TTipos& t) {
  // Simples Nacional configurations: the reference as MM/YYYY and the activity; the anexo V kind
  // refuses an activity below 5.
  for (TTypeCodeYK k : {tcConfSimplesNacional, tcConfSimplesNacionalAnexoV}) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TCONF_SN";
    w.Consulta = [](const TEdit_Codigo_Search_YK&, int c) {
      TTextoSQL s("select TATIVSN.bdCODATIVSIMPNAC, TCONFSN.bdREFSIMPNAC, TATIVSN.bdDESCATIV from OKA_BASE_TCONF_SN TCONFSN "
                  "join OKA_BASE_TATIVIDADE_SN TATIVSN on (TATIVSN.BDCODATIVSIMPNAC = TCONFSN.BDCODATIVSIMPNAC) "
                  "where TCONFSN.BDCODCONFSIMPNAC = ");
      s << c;
      return s;
    };
    const bool wAnexoV = k == tcConfSimplesNacionalAnexoV;
    w.Julga = [wAnexoV](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
      if (prAchou) {
        const std::string r = Campo(d, "BDREFSIMPNAC");
        Paineis(e, r.size() >= 6 ? r.substr(4, 2) + "/" + r.substr(0, 4) : r, Campo(d, "BDDESCATIV"));
      } else if (!e.AceitaNaoCadastrado()) {
        e.pInconsistencia("Código de configuração inválido! F4 para cadastrar.");
      }
      if (wAnexoV && (prAchou ? TDAOFactory::CampoInteiro(&d, "BDCODATIVSIMPNAC") : 0) < 5)
        e.pInconsistencia("Código de configuração não é do anexo ^V! F4 para cadastrar.");
    };
  }
  // Simples Nacional bases of the master row's activity; debit bases leave out those of the
  // activity's exclusion list.
  for (TTypeCodeYK k : {tcCadBaseSimplesNacional, tcBaseSimplesNacionalDeb}) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opS;
    const bool wDebito = k == tcBaseSimplesNacionalDeb;
    w.Consulta = [wDebito](const TEdit_Codigo_Search_YK& e, int c) {
      int wAtividade = 0;
      TDAOFactory* m = e.EditMaster() ? e.EditMaster()->DaoFactoryAtual() : nullptr;
      if (m && !m->IsEmpty() && m->FindField("bdCODATIVSIMPNAC")) wAtividade = TDAOFactory::CampoInteiro(m, "bdCODATIVSIMPNAC");
      TTextoSQL s("select bdDESC from OKA_BASE_TCADBASESN where bdCODBASESN = ");
      s << c;
      if (wAtividade != 0) s << " and bdCODATIVSIMPNAC in (" << wAtividade << ")";
      const std::string wExclusao = wDebito ? TOKA_BASE_TCADBASESNMGR::GetBasesExclusao(wAtividade) : std::string();
      if (!wExclusao.empty()) {
        s << " and bdCODBASESN not in (";
        bool wPrimeiro = true;
        size_t p = 0;
        while (p <= wExclusao.size()) {
          const size_t q = wExclusao.find(',', p);
          const std::string b = wExclusao.substr(p, q == std::string::npos ? std::string::npos : q - p);
          if (!wPrimeiro) s << ", ";
          wPrimeiro = false;
          s << StrToIntDef(Trim(b), 0);
          if (q == std::string::npos) break;
          p = q + 1;
        }
        s << ")";
      }
      return s;
    };
    w.CampoDescricao = "BDDESC";
    w.Mensagem = "Base do simples nacional inválida!";
  }
  // Taxes of a Simples Nacional base (also looked up for an empty edit: tax 0).
  {
    TPesquisaCodigoYK& w = t[tcCadImpostoBaseSN];
    w.Objeto = opS;
    w.PesquisaVazio = true;
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select sn.bdcodimposto, tpimp.bddescimp from oka_base_tsnimposto sn, oka_base_tcadimpostosn tpimp "
                  "where sn.bdcodimposto = tpimp.bdcodimposto and sn.bdcodbasesn = ");
      s << Mestre(e) << " and sn.BDCODIMPOSTO = " << c;
      return s;
    };
    w.CampoDescricao = "bddescimp";
    w.Mensagem = "Imposto da base do simples nacional inválida!";
  }
  // Sub-assessment codes: with the company as first master, only those its SPED ICMS parameters
  // configure.
  {
    TPesquisaCodigoYK& w = t[tcTipoSubApuracao];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TTIPOSUBAPURACAO";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      if (!e.TemMasterControls()) {
        TTextoSQL s("select * from OKA_BASE_TTIPOSUBAPURACAO where BDCODSUBAPU = ");
        s << c;
        return s;
      }
      TTextoSQL s("select A.BDCODSUBAPU, A.BDDESCSUBAPU, A.BDCODEXPAPU from OKA_BASE_TTIPOSUBAPURACAO A "
                  "left join VW_INT_SPEDICMS_REF S on (S.BDCODEMP = ");
      s << ItemMestre(e, 0)
        << ") left join OKA_INT_TSPEDICMSCONF1900 C on (C.BDCODEMP = S.BDCODEMP and S.BDCODIGO = C.BDCODIGO and "
           "C.BDCODSUBAPU = "
        << c << ") where A.BDCODSUBAPU = C.BDCODSUBAPU";
      return s;
    };
    w.Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
      const int c = e.GetCodigo();
      const int wAchado = prAchou ? TDAOFactory::CampoInteiro(&d, "BDCODSUBAPU") : 0;
      if (e.TemMasterControls() && wAchado != c && c >= 3 && c <= 8) {
        e.pInconsistencia(
            "Código de sub-apuração não parametrizado na configuração da empresa. Para parametrizar é necessário "
            "acessar o menu \"Configurações/Integrações/Exportações/Sped Fiscal\".");
        return;
      }
      if (prAchou) {
        Paineis(e, std::to_string(TDAOFactory::CampoInteiro(&d, "BDCODEXPAPU")), Campo(d, "BDDESCSUBAPU"));
      } else if (!e.AceitaNaoCadastrado()) {
        e.pInconsistencia("Código inválido!");
      }
    };
  }
  // GIA-SP occurrence list: the code with its mask, the operation, the description.
  for (TTypeCodeYK k : {tcListaOcoGIASP, tcListaOcoEntGIASP, tcListaOcoSaiGIASP}) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TTAB_LISTAOCO_GIASPMGR::CreateMgr(o, false); };
    w.Seleciona = [](const TEdit_Codigo_Search_YK& e, TDAOFactory& d, int c) {
      static_cast<TOKA_BASE_TTAB_LISTAOCO_GIASPMGR&>(d).getSQLCodigoOperacaoDescricao(c, e.TemMasterControls(),
                                                                                       ItemMestre(e, 0), ItemMestre(e, 1));
    };
    w.Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
      if (!prAchou) {
        if (!e.AceitaNaoCadastrado()) e.pInconsistencia("Código inválido!");
        return;
      }
      const int wOperacao = TDAOFactory::CampoInteiro(&d, "BDOPERACAO");
      Paineis(e, GetMascaraCodigoGiaSP(TDAOFactory::CampoInteiro(&d, "BDCODIGO")),
              wOperacao == 1 ? "Próprio" : wOperacao == 2 ? "Substituição tributária" : "");
    };
  }
  // PER/DCOMP tables; the credit origins restricted by the first master combo's index.
  Padrao(t, {tcPERTPDoc, "OKA_BASE_TPERTPDOC", "BDDESCRICAO, BDCODTPDOC", "BDCODTPDOC", "", "BDDESCRICAO", "", "Código inválido!"});
  Padrao(t, {tcDCompTPDeb, "OKA_BASE_TDCOMPTPDEB", "BDDESCRICAO, BDCODTPDEB", "BDCODTPDEB", "", "BDDESCRICAO", "", "Código inválido!"});
  {
    TPesquisaCodigoYK& w = t[tcPEROriCred];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TPERORICRED";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select BDDESCRICAO, BDCODORICRED from OKA_BASE_TPERORICRED where BDCODORICRED = ");
      s << c;
      const auto* wCombo = e.MasterControlCount() > 0 ? dynamic_cast<const TComboBox*>(e.MasterControl(0)) : nullptr;
      switch (wCombo ? wCombo->ItemIndex() : -1) {
        case 0: s << " and BDCODORICRED in (1, 2, 3, 4, 9, 10, 12, 17)"; break;
        case 1: s << " and BDCODORICRED in (5, 6, 7, 15)"; break;
        case 2: s << " and BDCODORICRED in (16)"; break;
        case 3: s << " and BDCODORICRED in (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 17)"; break;
        default: break;
      }
      return s;
    };
    w.CampoDescricao = "BDDESCRICAO";
    w.Mensagem = "Código inválido!";
  }
  // Products of an MVA: only with a master edit.
  {
    TPesquisaCodigoYK& w = t[tcProdMVA];
    w.Objeto = opQ;
    w.Tabela = "TCADPRO";
    w.Modulo = "dmKVTConsulta";
    w.DataSet = "tbTCADPRO";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select * from TCADPRO where BDCODPROD = ");
      s << c;
      if (!e.EditMaster()) s << " and 1 = 0";
      return s;
    };
    w.CampoDescricao = "BDDESCRICAOUNICA";
    w.Mensagem = "Código inválido!";
  }
  // GIA-RJ occurrence codes.
  {
    TPesquisaCodigoYK& w = t[tcCodigoOcorrenciasGIARJ];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TCODOCORJ";
    w.Campos = "*";
    w.CampoChave = "BDORDEM";
    w.Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
      if (prAchou) Paineis(e, Campo(d, "BDCODEXPOCO"), Campo(d, "BDDESCRICAO"));
      if (prAchou || e.AceitaNaoCadastrado()) {
        if (e.MasterControlCount() > 0 && e.MasterControl(0)) {
          const std::string wTexto = e.GetTextoMaster(0);
          const int wTipo = wTexto.empty() ? 0 : StrToIntDef(wTexto.substr(0, 1), 0);
          if (!TOKA_BASE_TCODOCORJMGR::IsCodigoOcorrenciaValido(&d, wTipo))
            e.pInconsistencia("Código inválido para este tipo de ocorrência!");
        }
      } else {
        e.pInconsistencia("Código seqüencial da ocorrência não cadastrado!");
      }
    };
  }
  // Municipal tables with a rule of their own for an empty edit: with empty values accepted the
  // whole table, otherwise refused.
  for (auto [k, tabela, chave] : {std::tuple{tcMotivoRet, "OKA_BASE_TTABDSFRET", "BDCODMOTNAORET"},
                                  std::tuple{tcExigibilidade, "OKA_BASE_TTABDSFEXI", "BDCODEXIGIBILIDADE"},
                                  std::tuple{tcTipoRecolhimento, "OKA_BASE_TTABDSFIMP", "BDCODTIPORECOIMP"}}) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opQ;
    w.Tabela = tabela;
    w.PesquisaVazio = true;
    const std::string wTabela = tabela, wChave = chave;
    w.Consulta = [wTabela, wChave](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select * from ");
      s.Identificador(wTabela);
      if (!e.Valor().IsNull()) {
        s << " where ";
        s.Identificador(wChave);
        s << " = " << c;
      } else if (!e.AceitaVazio()) {
        s << " where 1 = 0";
      }
      return s;
    };
    w.Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
      auto volta = [&e]() {
        if (e.CanFocus()) e.SetFocus();
      };
      if (!e.AceitaVazio() && e.Valor().IsNull()) {
        e.pInconsistencia("Campo não pode ser vazio.");
        volta();
      } else if (!e.AceitaNaoCadastrado() && !prAchou) {
        e.pInconsistencia("Registro não encontrado.");
        volta();
      } else if (!e.Valor().IsNull()) {
        Paineis(e, prAchou ? Campo(d, "BDDESCRICAO") : "", prAchou ? Campo(d, "BDCODEXP") : "");
      }
    };
  }
}


// ---- further lookups of registries and context

void Complementos(TTipos& t) {
  // States: of the implemented state declarations (never state 7; on the state-guide screen also
  // the states whose guides are implemented), and those the 1250 records may use.
  {
    TPesquisaCodigoYK& w = t[tcUFGiaImplementada];
    w.Objeto = opQ;
    w.Tabela = "TUF";
    w.Modulo = "dmKVTConsulta";
    w.DataSet = "tbUF";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select * from TUF where BDCODUF = ");
      s << c << " and BDCODUF <> 7 and (BDCODUF in (select BDCODUF from OKA_BASE_TCONFQUF)";
      if (e.Owner() && e.Owner()->ClassName() == "TfrProcessoGuiasEstaduaisPadrao")
        s << " or BDCODUF in (5, 6, 9, 12, 15, 16, 23, 13, 10)";
      s << ")";
      return s;
    };
    w.CampoDescricao = "bdDESCUF";
    w.CampoDescricaoAdicional = "bdSIGLAUF";
    w.Mensagem = "UF não cadastrada ou não tem legislação de ICMS implementado!";
  }
  {
    TPesquisaCodigoYK& w = t[tcUF1250];
    w.Objeto = opQ;
    w.Tabela = "TUF";
    w.Modulo = "dmKVTConsulta";
    w.DataSet = "tbUF";
    w.Campos = "BDCODUF, BDDESCUF, BDSIGLAUF";
    w.CampoChave = "BDCODUF";
    w.CondicoesExtras = "and BDCODUF in (19, 23)";
    w.Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
      if (prAchou) {
        Paineis(e, Campo(d, "BDDESCUF"), Campo(d, "BDSIGLAUF"));
      } else if (!e.AceitaNaoCadastrado()) {
        e.pInconsistencia("UF não encontrada ou não pode ser usada.");
        if (e.CanFocus()) e.SetFocus();
      }
    };
  }
  // E115 codes of the RS adjustments (table 5.7) of the master row's state.
  {
    TPesquisaCodigoYK& w = t[tcConfTabInfAD57];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TTABINFAD57";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select * from OKA_BASE_TTABINFAD57 where BDORDEM57 = ");
      s << c;
      TDAOFactory* m = e.EditMaster() ? e.EditMaster()->DaoFactoryAtual() : nullptr;
      if (m && !m->IsEmpty() && m->FindField("BDSIGLAUF")) {
        s << " and BDCODAJUR like ";
        s.Literal(Trim(m->FindField("BDSIGLAUF")->AsString()) + "%");
      }
      return s;
    };
    w.CampoDescricao = "BDCODAJUR";
    w.CampoDescricaoAdicional = "BDDESCAJUR";
    w.Mensagem = "Código inválido!";
  }
  // GIA legal bases of the occurrence type chosen in the first master (a lookup combo).
  {
    TPesquisaCodigoYK& w = t[tcCodBaseLegalGIA];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TBASELEGAL_GIA";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      if (!e.TemMasterControls()) return Nada("OKA_BASE_TBASELEGAL_GIA");
      const auto* wCombo = dynamic_cast<const TComboBox_Loockup_Padrao_KVT*>(e.MasterControl(0));
      const Variant k = wCombo ? wCombo->GetKeyValue() : Variant();
      TTextoSQL s("select BASEGIA.BDCODBASELEGAL, BASEGIA.BDDESCRICAO from OKA_BASE_TBASELEGAL_GIA BASEGIA join "
                  "OKA_BASE_TTAB_TIPOOCO_GIA TIPO on (TIPO.BDCODTIPOOCOGIA = BASEGIA.BDCODTIPOOCOGIA) where "
                  "BASEGIA.BDCODBASELEGAL = ");
      s << c << " and BASEGIA.BDCODTIPOOCOGIA = " << (k.IsNull() ? 0 : k.AsInteger());
      return s;
    };
    w.CampoDescricao = "BDDESCRICAO";
    w.Mensagem = "Código inválido!";
  }
  // Nozzles of the company's tank and pump (the master controls 0 and 1).
  {
    TPesquisaCodigoYK& w = t[tcCadBicos];
    w.Objeto = opQ;
    w.Tabela = "OKA_EMP_TCADBICO";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select * from OKA_EMP_TCADBICO where BDCODEMP = ");
      s << Mestre(e) << " and BDCODTANQUE = " << ItemMestre(e, 0) << " and BDCODBICO = " << c
        << " and BDCODBOMBA = " << ItemMestre(e, 1);
      return s;
    };
    w.CampoDescricao = "BDNUMERO";
    w.CampoDescricaoAdicional = "BDAPELIDO";
    w.Mensagem = "Bico não cadastrado!";
  }
  // Rows of an entry's detail: the entry's company, key and order in the master controls 0 to 2.
  {
    TPesquisaCodigoYK& w = t[tcLanBaseSNServico];
    w.Objeto = opQ;
    w.Tabela = "OKA_EMP_TMOVSERSN";
    w.Modulo = "dmYKEmpresaCadastro";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select * from OKA_EMP_TMOVSERSN SN where SN.BDCODEMP = ");
      s << ItemMestre(e, 0) << " and SN.BDCHAVE = " << ItemMestre(e, 1) << " and SN.BDORDEM = " << ItemMestre(e, 2);
      if (c > 0) s << " and SN.BDCHAVESN = " << c;
      return s;
    };
  }
  {
    TPesquisaCodigoYK& w = t[tcAntecipacaoICMS];
    w.Objeto = opQ;
    w.Tabela = "OKA_EMP_TMOVENTANTIMP";
    w.Modulo = "dmYKEmpresaCadastro";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select BDCODEMP, BDCHAVE, BDORDEM, BDORDEMANT, BDVLRMERC, BDVLRIPI, BDVLROUTDESP, BDVLRFRETE, "
                  "BDALIQORIGEM, BDICMSORIGEM, BDALIQINTERNA, BDEXCLUICMS, BDINCLUICMSINTERNO, BDDIFINTERNO, BDALIQFEM, "
                  "BDVLRFEM, BDIMPRECOLHER from OKA_EMP_TMOVENTANTIMP where BDCODEMP = ");
      s << ItemMestre(e, 0) << " and BDCHAVE = " << ItemMestre(e, 1) << " and BDORDEM = " << ItemMestre(e, 2)
        << " and BDORDEMANT = " << c;
      return s;
    };
    w.Mensagem = "Código inválido!";
  }
  Padrao(t, {tcLanICMSSPEDReg1200, "OKA_EMP_TICMSSPED1200", "BDCHAVE, BDCODAJUICMS", "BDCHAVE", "", "BDCHAVE", "BDCODAJUICMS", ""});
  t[tcLanICMSSPEDReg1200].Modulo = "dmYKEmpresaConsulta";
  // PER/DCOMP requests of the company of the first master.
  {
    TPesquisaCodigoYK& w = t[tcLanPER];
    w.Objeto = opQ;
    w.Tabela = "OKA_EMP_TMOVPER";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select * from OKA_EMP_TMOVPER where BDCODEMP = ");
      s << ItemMestre(e, 0) << " and BDCHAVE = " << c;
      return s;
    };
    w.Mensagem = "Chave inválida!";
  }
  Padrao(t, {tcPlanoCPRB, "OKA_BASE_TPLANOCPRBREINF", "BDCODPLACPRB, BDDESCRICAO, BDPLANOPADRAO", "BDCODPLACPRB", "",
             "BDDESCRICAO", "", "Plano da ^CPRB\\^Reinf não cadastrado! F4 para cadastrar."});
  // Daily movement summaries of the company of the master edit.
  {
    TPesquisaCodigoYK& w = t[tcResumoMovDia];
    w.Objeto = opQ;
    w.Tabela = "OKA_EMP_TRESMOVDIARIO";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select * from OKA_EMP_TRESMOVDIARIO r where r.bdCODIGO = ");
      s << c;
      if (e.EditMaster()) s << " and r.bdCODEMP = " << Mestre(e);
      return s;
    };
    w.Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
      if (!prAchou) {
        if (!e.AceitaNaoCadastrado()) e.pInconsistencia("Resumo de movimento diário não cadastrado! F4 para cadastrar.");
        return;
      }
      std::string wData;
      TField* f = d.FindField("BDDATAATIVINI");
      if (f && !f->IsNull()) wData = FormatDateTime("dd/mm/yyyy", f->AsDateTime());
      Paineis(e, "Número RMD: " + Campo(d, "BDNUMERO") + ", vigência a partir de " + wData, "");
    };
  }
}


// Natures of income of the EFD-Reinf, with the joins and conditions of the edit's list; the R-4010
// kind only those of event type 17.
void NaturezasRendimento(TTipos& t) {
  for (TTypeCodeYK k : {tcNaturezaRend, tcNaturezaRend4010, tcNaturezaRendCad}) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TNATREND";
    w.Seleciona = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, int c) {
      // The joins and conditions are the program's own texts of the edit's list.
      d.CommandText("select NAT.BDCODNATREND, NAT.BDDESC, NAT.BDCODNATRENDDESC, NAT.BDDATAINI, NAT.BDDATAFIM, "
                    "NAT.BDCODTIPO from OKA_BASE_TNATREND NAT" + e.getSearchJoins() + " WHERE NAT.BDCODNATREND = " +
                    std::to_string(c) + e.getSearchWhere());
    };
    const bool w4010 = k == tcNaturezaRend4010;
    w.Julga = [w4010](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
      if (prAchou)
        Paineis(e, Campo(d, "BDCODNATRENDDESC"), Campo(d, "BDDESC"));
      else if (!e.AceitaNaoCadastrado())
        e.pInconsistencia("Código de natureza de rendimento inválido!");
      if (w4010 && (!prAchou || TDAOFactory::CampoInteiro(&d, "BDCODTIPO") != 17))
        e.pInconsistencia("Para esse lançamento só são permitidos naturezas do tipo R-4010!");
    };
  }
}


// Simples Nacional configurations of a nature of operation (item 0: the nature edit).
void ConfiguracoesSNNatureza(TTipos& t) {
  for (TTypeCodeYK k : {tcConfBaseSNNat, tcConfBaseSNNat_Trib}) {
    TPesquisaCodigoYK& w = t[k];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TNATOPCONFSNMGR::CreateMGR(o, false, false); };
    const bool wTrib = k == tcConfBaseSNNat_Trib;
    w.Seleciona = [wTrib](TEdit_Codigo_Search_YK& e, TDAOFactory& d, int c) {
      auto* wNatureza = e.MasterControlCount() > 0
                            ? dynamic_cast<TMaskEdit_Search_YK_NaturezaOperacao*>(e.MasterControl(0))
                            : nullptr;
      const int wNat = wNatureza ? wNatureza->GetCodigo() : ItemMestre(e, 0);
      std::string wAtividades;
      int wPlano = 0;
      if (e.EditMaster()) {
        const int a = e.SimplesNacional() ? e.SimplesNacional()->GetAtividade() : 0;
        wAtividades = a != 0 ? std::to_string(a)
                             : TOKA_BASE_TNATOPCONFSNMGR::GetAtividadeSN(
                                   e.EditMaster(), wNatureza ? wNatureza->EditDataLan() : nullptr);
        if (!wTrib && e.MasterControlCount() > 2 && ItemMestre(e, 2) > 0) wAtividades = std::to_string(ItemMestre(e, 2));
        if (!wTrib) wPlano = TSimplesNacional_Util::GetPlanoConfiguracaoSN(e.EditMaster()->DaoFactoryAtual());
      } else {
        wAtividades = std::to_string(ItemMestre(e, 1));
        const auto* wPlanoEdit =
            e.MasterControlCount() > 2 ? dynamic_cast<const TEdit_Codigo_Search_KVT*>(e.MasterControl(2)) : nullptr;
        if (!wTrib && wPlanoEdit) wPlano = TSimplesNacional_Util::GetPlanoConfiguracaoSN(wPlanoEdit->DaoFactoryAtual());
      }
      static_cast<TOKA_BASE_TNATOPCONFSNMGR&>(d).GetConsulta(wAtividades, wNat, c, wPlano);
    };
    w.Mensagem = "Código da configuração da base do simples nacional inválida!";
  }
  // The lines of a CAT 42 plan (the plan of the master edit); nothing reported.
  {
    TPesquisaCodigoYK& w = t[tcPlanoAcoesCAT42SP];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TPLANOACOESCAT42SP";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select * from OKA_BASE_TPLANOACOESCAT42SP where BDCODPLACAT42SP = ");
      s << Mestre(e) << " and BDCHAVE = " << c;
      return s;
    };
  }
  // ISS situations of the IPM layout.
  Padrao(t, {tcISSIPM, "OKA_BASE_TTABSITTRIBIPM", "", "BDCODSIT", "", "BDCODSITEXP", "BDABREVIACAO",
             "Código da situação ISS ^IPM inválido!"});
}


// E115 information codes of the company's state (master edit named edCODEMP) or of the state of the
// master edit; with state 23 the description of the GIA-RS field too.
void CodigosE115(TTipos& t) {
  TPesquisaCodigoYK& w = t[tcConfTabInfAD52];
  w.Objeto = opQ;
  w.Tabela = "OKA_BASE_TTABINFAD52";
  w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
    const int64_t wMestre = Mestre(e);
    TTextoSQL s("select ad52.*, substring(ad52.BDCODINFAD52 from 1 for 2) as BDSIGLAUF, uf.BDSIGLAUF as BDSIGLAUF_, "
                "uf.BDCODUF, ");
    if (wMestre == 23)
      s << "campo.BDDESCRICAO as BDDESCCAMPOGIA ";
    else
      s << "cast(null as varchar(300)) as BDDESCCAMPOGIA ";
    s << "from OKA_BASE_TTABINFAD52 ad52 left outer join TUF uf on (uf.BDSIGLAUF = substring(ad52.BDCODINFAD52 from 1 "
         "for 2)) left outer join OKA_BASE_TCAMPOGIAE115 campo on (campo.BDCODCAMPOGIARS = ad52.BDCODCAMPOGIARS) where "
         "ad52.BDORDEM52 = "
      << c;
    if (e.EditMaster() && e.EditMaster()->Name() == "edCODEMP")
      s << " and uf.BDCODUF = (select first 1 BDCODUF from SP_CONSULTAEMPRESAS(" << GetRefMicro() << ", " << wMestre
        << ", 0))";
    else if (wMestre > 0)
      s << " and uf.BDCODUF = " << wMestre;
    return s;
  };
  w.Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
    if (prAchou || e.AceitaNaoCadastrado())
      Paineis(e, prAchou ? Campo(d, "BDCODINFAD52") : "", prAchou ? Campo(d, "BDDESCRICAO") : "");
    if (!prAchou && !e.AceitaNaoCadastrado()) e.pInconsistencia("Código E115 inválido!");
  };
}


// ---- lookups of registries that later subsystems own and complete

// The company's city: the master edit's row when it holds one, else the company's registry row.
int CidadeEmpresa(const TEdit_Codigo_Search_YK& e) {
  TDAOFactory* m = e.EditMaster() ? e.EditMaster()->DaoFactoryAtual() : nullptr;
  if (m && !m->IsEmpty() && m->FindField("BDCODCID")) return TDAOFactory::CampoInteiro(m, "BDCODCID");
  if (Mestre(e) <= 0) return 0;
  std::unique_ptr<TDAOFactory> w(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL s("select BDCODCID from TEMPRESAS where BDCODEMP = ");
  s << Mestre(e);
  w->CommandText(s.Texto());
  return w->IsEmpty() ? 0 : TDAOFactory::CampoInteiro(w.get(), "BDCODCID");
}

// The date edit of master control prIndice (nullptr: none, or another kind of control).
TEdit_Date_Padrao_KVT* DataMestre(const TEdit_Codigo_Search_YK& e, int prIndice) {
  return e.MasterControlCount() > prIndice ? dynamic_cast<TEdit_Date_Padrao_KVT*>(e.MasterControl(prIndice)) : nullptr;
}

void RegistrosPosteriores(TTipos& t) {
  // GIA-MG occurrence motives: of the type the masters give or, without masters, of the type of the
  // occurrence screen the edit sits on.
  {
    TPesquisaCodigoYK& w = t[tcTabMotOcoGIAMG];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TTABMOTOCOMG";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select BDCODMOTIVO, BDDESCRICAO from OKA_BASE_TTABMOTOCOMG where BDORDEMMOTIVO = ");
      s << c;
      const TTextoSQL wMasters = e.GetSQLEditsMaster(tsNenhum);
      if (!wMasters.Vazio()) {
        s << wMasters;
      } else if (e.Owner()) {
        const std::string wTela = UpperCase(e.Owner()->ClassName());
        if (wTela == "TFRLANCAMENTOOCORRENCIAS070GIAMG") s << " and BDCODTPOCO = 2";
        else if (wTela == "TFRLANCAMENTOOCORRENCIAS090GIAMG") s << " and BDCODTPOCO = 5";
        else if (wTela == "TFRLANCAMENTOOCORRENCIAS095GIAMG") s << " and BDCODTPOCO = 6";
      }
      return s;
    };
    w.CampoDescricao = "BDCODMOTIVO";
    w.CampoDescricaoAdicional = "BDDESCRICAO";
    w.Mensagem = "Campo não cadastrado! F4 para cadastrar.";
  }
  // Legal complements of the SC adjustments: the legal reference composed from the row.
  {
    TPesquisaCodigoYK& w = t[tcComplementoAjusteSC];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TCOMPLEMENTOAJUSTESC";
    w.CampoChave = "BDCODCOMPAJU";
    w.Descreve = [](TDAOFactory& d) { return TOKA_BASE_TCOMPLEMENTOAJUSTESCMGR::GetDescricaoComplementar(&d); };
    w.Mensagem = "Código inválido!";
  }
  // GARE-SP keys: the entries whose key or document begins with the typed code (the statement of
  // the edit's spelled query).
  {
    TPesquisaCodigoYK& w = t[tcChaveGareSP];
    w.Objeto = opQ;
    w.Tabela = "TCADPRO";
    w.Modulo = "dmKVTConsulta";
    w.DataSet = "tbTCADPRO";
    w.Seleciona = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, int) {
      const std::string wSQL = e.GetConsultaSoletradaGareSP(Trim(e.Text()) + "%", std::to_string(GetRefMicro()));
      if (wSQL.empty()) {
        d.Close();
        d.EmptyDataSetDao();
      } else {
        d.CommandText(wSQL);
      }
    };
    w.CampoDescricao = "BDTIPLANDESC";
    w.Mensagem = "Código inválido!";
  }
  // I200 detail codes of the group chosen in the first master (a lookup combo), valid in the month
  // of the second (a date edit), under the code of the third when there is one.
  {
    TPesquisaCodigoYK& w = t[tcMovFinCodDet];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TTABRECDEDI200";
    w.Seleciona = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, int c) {
      const auto* wGrupo =
          e.MasterControlCount() > 0 ? dynamic_cast<const TComboBox_Loockup_Padrao_KVT*>(e.MasterControl(0)) : nullptr;
      const Variant k = wGrupo ? wGrupo->GetKeyValue() : Variant();
      const TEdit_Date_Padrao_KVT* wData = DataMestre(e, 1);
      const int wReferencia = wData ? wData->GetData_AnoMesBD() : 0;
      // Without the group or the month there are no codes to look in.
      if (k.IsNull() || wReferencia <= 0) {
        d.CommandText(Nada("OKA_BASE_TTABRECDEDI200").Texto());
        return;
      }
      TTextoSQL wChave(" AND I200.BDORDEMRECDEDI200 = ");
      wChave << c;
      d.CommandText(TOKA_BASE_TTABRECDEDI200MGR::GetSQLDetalhamento(&e, k.AsInteger(), wReferencia,
                                                                      e.MasterControlCount() > 2 ? ItemMestre(e, 2) : 0) +
                    wChave.Texto());
    };
    w.CampoDescricao = "BDCODRECDED";
    w.CampoDescricaoAdicional = "BDDESCRICAO";
    w.Mensagem = "Código inválido!";
  }
  // Links of the SPED ECF dynamic tables: the register chosen in the first master (a lookup combo
  // of the module); reported whatever the edit accepts.
  {
    TPesquisaCodigoYK& w = t[tcTabDinSpedECF];
    w.Objeto = opQ;
    w.Tabela = "TTABDINAMICA_ECF";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      const auto* wRegistro =
          e.MasterControlCount() > 0 ? dynamic_cast<const TComboBox_Loockup_Padrao_YK*>(e.MasterControl(0)) : nullptr;
      const Variant k = wRegistro ? wRegistro->GetKeyValue() : Variant();
      if (k.IsNull()) return Nada("TTABDINAMICA_ECF");
      TTextoSQL s("select * from TTABDINAMICA_ECF where BDCODREGECF = ");
      s << k.AsInteger() << " and BDCODTABDIN = " << c;
      return s;
    };
    w.CampoDescricao = "BDDESCRICAO";
    w.Mensagem = "Vínculo SPED ^ECF não cadastrado!";
    w.Sempre = true;
  }
  // Tax guides issued for the company of the master edit, which a DCOMP compensates.
  {
    TPesquisaCodigoYK& w = t[tcDCompImposto];
    w.Objeto = opS;
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      if (Mestre(e) <= 0) return Nada("TDARFPADRAO");
      TTextoSQL s("select D.BDCHAVEDARF, I.BDDESCIMP, D.BDCODREC, D.BDREFERENCIA, D.BDDATAVCTO, D.BDVALOR, D.BDMULTA, "
                  "D.BDJUROS, D.BDTOTAL from TDARFPADRAO D left join TIMPOSTO I on (I.BDCODIMP = D.BDCODIMP) "
                  "where D.BDCODEMP = ");
      s << Mestre(e) << " and D.BDCHAVEDARF = " << c;
      return s;
    };
    w.Julga = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, bool prAchou) {
      if (prAchou)
        Paineis(e, Campo(d, "BDDESCIMP"), "");
      else if (!e.AceitaNaoCadastrado() && !e.AceitaVazio())
        e.pInconsistencia("Código inválido!");
    };
  }
  // Real-estate contracts of the company of the master edit: number and description.
  {
    TPesquisaCodigoYK& w = t[tcContratoImob];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* o) -> TDAOFactory* { return TCONTRATO_IMOBILIARIOMGR::CreateMgr(o, false); };
    w.Seleciona = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, int c) {
      if (Mestre(e) <= 0) {
        d.CommandText(Nada("TCONTRATO_IMOBILIARIO").Texto());
        return;
      }
      TTextoSQL s("select BDCODEMP, BDCHAVE, BDNRCONTRATO, BDDESCCOMP from TCONTRATO_IMOBILIARIO where BDCODEMP = ");
      s << Mestre(e) << " and BDCHAVE = " << c;
      d.CommandText(s.Texto());
    };
    w.Descreve = [](TDAOFactory& d) { return Campo(d, "BDNRCONTRATO") + " - " + Campo(d, "BDDESCCOMP"); };
    w.Mensagem = "Contrato imobiliário não cadastrado!";
  }
  // The company's e-CredAc legal framings, valid in the month of the first master when that is a
  // date edit holding one.
  {
    TPesquisaCodigoYK& w = t[tcEnqLegal_eCredAc];
    w.Objeto = opQ;
    w.Tabela = "OKA_EMP_TENQLEGAL_ECREDAC";
    w.Modulo = "dmYKEmpresaConsulta";
    w.Consulta = [](const TEdit_Codigo_Search_YK& e, int c) {
      TTextoSQL s("select E.*, ENQ.BDDESCRICAO from OKA_EMP_TENQLEGAL_ECREDAC E left join OKA_BASE_TENQLEGAL ENQ on "
                  "(ENQ.BDCODLEGAL = E.BDCODLEGAL) where E.BDCODEMP = ");
      s << Mestre(e) << " and E.BDCODENQLEGAL = " << c;
      const TEdit_Date_Padrao_KVT* wData = DataMestre(e, 0);
      if (const int r = wData ? wData->GetData_AnoMesBD() : 0; r > 0)
        s << " and ((" << r << " between E.BDREFINI and E.BDREFFIM) or (coalesce(E.BDREFFIM, 0) = 0 and " << r
          << " >= E.BDREFINI))";
      return s;
    };
    w.CampoDescricao = "BDDESCRICAO";
    w.Mensagem = "Lançamento de enquadramento legal e-CredAc/SP não cadastrado!";
  }
  // Uses of a special ICMS credit (1210) and refunds of a cancelled real-estate operation: the
  // caller reads the rows; nothing reported.
  Padrao(t, {tcLanICMSSPEDReg1210, "OKA_EMP_TICMSSPED1210", "BDCHAVE, BDORDEM, BDORDEM55", "BDORDEM", "", "BDORDEM", "BDORDEM55", ""},
         "dmYKEmpresaConsulta");
  Padrao(t, {tcDistratoParc, "OKA_EMP_TMOV_OP_IMOB_DISTRATO_PGTO", "", "BDORDEM", "", "", "", ""}, "dmYKEmpresaCadastro");
  // The income paid a company declares (the edit holds the company).
  {
    TPesquisaCodigoYK& w = t[tcLancRendPagos];
    w.Objeto = opS;
    w.Consulta = [](const TEdit_Codigo_Search_YK&, int c) {
      TTextoSQL s("select * from OKA_EMP_TLANDEMCRENDPAGOS where BDCODEMP = ");
      s << c;
      return s;
    };
  }
  // The adjustments of the CPRB plans: every row, with the kind, code and activity as texts, for the
  // caller; nothing reported.
  {
    TPesquisaCodigoYK& w = t[tcConfAjuCPRB];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFAJUCPRBREINFMGR::CreateMgr(o, false); };
    w.Seleciona = [](TEdit_Codigo_Search_YK&, TDAOFactory& d, int) {
      d.CommandText(
          "select C.BDORDEM, case C.BDTPAJUSTE when 0 then 'Ajuste de redução' when 1 then 'Ajuste de acréscimo' end "
          "as BDTPAJUSTE, R.BDDESCAJUR2060 as BDCODAJUSTE, A.BDCODIGOATVPREV as BDATIVIDADE, C.BDFORMULA, C.BDDESCRICAO "
          "from OKA_BASE_TCONFAJUCPRBREINF C left join OKA_BASE_TTABCODAJU_R2060 R on (R.BDCODAJUR2060 = C.BDCODAJUSTE) "
          "left join OKA_BASE_TTABATVCONPREV A on (A.BDORDENATVPREV = C.BDATIVIDADE)");
    };
  }
  // Simples Nacional configurations of a municipal activity: with the company as master edit, its
  // activities (or the edit's own), city and plan; otherwise the activity, city and municipal
  // activity of the master controls.
  {
    TPesquisaCodigoYK& w = t[tcConfBaseSNATVM];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* o) -> TDAOFactory* { return TOKA_BASE_TCONFATVMSNMGR::CreateMgr(o, false); };
    w.Seleciona = [](TEdit_Codigo_Search_YK& e, TDAOFactory& d, int c) {
      auto& m = static_cast<TOKA_BASE_TCONFATVMSNMGR&>(d);
      if (!e.EditMaster()) {
        m.GetConsulta(std::to_string(ItemMestre(e, 0)), ItemMestre(e, 1), ItemMestre(e, 2), c, 0, 0);
        return;
      }
      const int a = e.SimplesNacional() ? e.SimplesNacional()->GetAtividade() : 0;
      const std::string wAtividades =
          a != 0 ? std::to_string(a) : TOKA_BASE_TCONFATVMSNMGR::GetAtividadeSN(e.EditMaster(), DataMestre(e, 1));
      int wPlano = TSimplesNacional_Util::GetPlanoConfiguracaoSN(nullptr);
      if (auto* wPlanoEdit = e.MasterControlCount() > 4 ? dynamic_cast<TEdit_Codigo_Search_KVT*>(e.MasterControl(4)) : nullptr) {
        if (!wPlanoEdit->DaoFactoryAtual()) wPlanoEdit->Search();
        wPlano = TSimplesNacional_Util::GetPlanoConfiguracaoSN(wPlanoEdit->DaoFactoryAtual());
      }
      m.GetConsulta(wAtividades, CidadeEmpresa(e), ItemMestre(e, 0), c, wPlano, ItemMestre(e, 3));
    };
    w.Mensagem = "Código da configuração da base do simples nacional inválida!";
  }
}

}  // namespace uEdit_Codigo_Search_YKConsultas_

namespace uEdit_Codigo_Search_YK_ {

void PreencheConsultas(std::map<int, TPesquisaCodigoYK>& prTipos) {
  using namespace uEdit_Codigo_Search_YKConsultas_;
  Quadros(prTipos);
  TabelasCodigos(prTipos);
  Registros(prTipos);
  Contexto(prTipos);
  Complementos(prTipos);
  NaturezasRendimento(prTipos);
  ConfiguracoesSNNatureza(prTipos);
  CodigosE115(prTipos);
  RegistrosPosteriores(prTipos);
}

}  // namespace uEdit_Codigo_Search_YK_

}  // namespace escrita
