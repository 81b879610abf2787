// The kinds of code the code-search edit knows: one entry per kind, with its search list, its
// lookup (object, statement, columns shown, message of a code not registered) and the host screens
// of its commands. A registry that gets a search edit adds its kind here.

#include <initializer_list>
#include <map>

#include "assessment/config/uOKA_BASE_TCONFDACONQ.h"
#include "assessment/config/uQuadrosDeclaracoesDBMGR.h"
#include "entries/taxdata/iss/uRegistrosISS.h"
#include "export/federal/uOKA_BASE_TCONFDACONDBMGR.h"
#include "platform/rtl/StrUtils.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"

namespace escrita {

namespace uEdit_Codigo_Search_YK_ {

// One listed field: name, title, link type, then marks (R returned, width, hidden).
struct TCampoLista {
  const char* Nome;
  const char* Titulo;
  int Tipo = 0;
  bool Retorno = false;
  int Largura = 0;
};

constexpr bool R = true;

void Campos(TSearchComponent& prLista, std::initializer_list<TCampoLista> prCampos) {
  for (const auto& c : prCampos) {
    TSearchField& f = prLista.Add();
    f.SetFieldName(c.Nome);
    f.SetTitle(c.Titulo);
    if (c.Retorno) f.SetFieldReturn(true);
    if (c.Tipo) f.SetTypeField(c.Tipo);
    if (c.Largura) f.SetWidth(c.Largura);
  }
}

using TMontaLista = std::function<void(TEdit_Codigo_Search_YK&, TSearchComponent&)>;

void Onde(TEdit_Codigo_Search_YK& prEdit, TSearchComponent& prLista) {
  prLista.SetOnGetWhere([&prEdit]() { return prEdit.getSearchWhere(); });
}

void Juncoes(TEdit_Codigo_Search_YK& prEdit, TSearchComponent& prLista) {
  prLista.SetOnGetJoins([&prEdit]() { return prEdit.getSearchJoins(); });
}

// A list over a table with fields, with or without the where and joins callbacks.
TMontaLista Lista(std::string prTabela, std::initializer_list<TCampoLista> prCampos, bool prOnde = false,
                  bool prJuncoes = false) {
  std::vector<TCampoLista> wCampos(prCampos);
  return [prTabela, wCampos, prOnde, prJuncoes](TEdit_Codigo_Search_YK& e, TSearchComponent& l) {
    l.SetTableName(prTabela);
    for (const auto& c : wCampos) Campos(l, {c});
    if (prOnde) Onde(e, l);
    if (prJuncoes) Juncoes(e, l);
  };
}

void Descreve(std::map<int, TPesquisaCodigoYK>& prTipos, TTypeCodeYK prTipo, TMontaLista prLista) {
  prTipos[prTipo].Lista = std::move(prLista);
}

void PreencheListas(std::map<int, TPesquisaCodigoYK>& t) {
  Descreve(t, tcObservacao, Lista("OKA_BASE_TOBSERVACAO", {{"BDCODOBS", "Código", 1, R}, {"BDNOMEOBS", "Descrição", 8}}, true));
  Descreve(t, tcConfDIMEQuadro,
           Lista("OKA_ESTADOS_TCONFDIMEQ",
                 {{"BDCODQDIME", "Ordem", 1, R}, {"BDCLASSIFICACAO", "Classificação"}, {"BDDESCQDIME", "Descrição", 8}}));
  for (TTypeCodeYK k : {tcConfDACONQuadro, tcConfDACONQuadro1424})
    Descreve(t, k,
             Lista("OKA_BASE_TCONFDACONQ",
                   {{"BDCODQDACON", "Ordem", 1, R}, {"BDCLASSIFICACAO", "Classificação"}, {"BDDESCQDACON", "Descrição", 8}},
                   true));
  const std::pair<TTypeCodeYK, const char*> wGIAs[] = {
      {tcConfGIASPQuadro, "OKA_ESTADOS_TCONFGIASPQ"}, {tcConfGIAESQuadro, "OKA_ESTADOS_TCONFGIAESQ"},
      {tcConfGIAMGQuadro, "OKA_ESTADOS_TCONFGIAMGQ"}, {tcConfGIAMSQuadro, "OKA_ESTADOS_TCONFGIAMSQ"},
      {tcConfGIAMTQuadro, "OKA_ESTADOS_TCONFGIAMTQ"}, {tcConfGIAPRQuadro, "OKA_ESTADOS_TCONFGIAPRQ"},
      {tcConfGIARJQuadro, "OKA_ESTADOS_TCONFGIARJQ"}, {tcConfGIARNQuadro, "OKA_ESTADOS_TCONFGIARNQ"},
      {tcConfGIARSQuadro, "OKA_ESTADOS_TCONFGIARSQ"}, {tcConfGIAROQuadro, "OKA_ESTADOS_TCONFGIAROQ"},
      {tcConfGIADFQuadro, "OKA_ESTADOS_TCONFGIADFQ"}, {tcConfGIATOQuadro, "OKA_ESTADOS_TCONFGIATOQ"}};
  for (const auto& [k, tabela] : wGIAs)
    Descreve(t, k,
             Lista(tabela, {{"BDCODQUADRO", "Ordem", 1, R}, {"BDCLASSIFICACAO", "Classificação"}, {"BDDESCQUADRO", "Descrição", 8}}));
  Descreve(t, tcConfSimplesNacionalQuadros,
           Lista("OKA_BASE_TCONF_SN_Q", {{"BDCODQSIMPNAC", "Ordem", 1, R},
                                         {"BDCLASSIFICACAOSIMPNAC", "Classificação"},
                                         {"BDDESCQSIMPNAC", "Descrição", 8}}));
  Descreve(t, tcMovimentoEntrada, [](TEdit_Codigo_Search_YK& e, TSearchComponent& l) {
    l.SetTableName("OKA_EMP_TMOVENT ent ");
    Campos(l, {{"BDCHAVE", "Chave", 1, R}, {"BDNUMDOCINI", "Documento"}});
    l.SetConsultaSoletrada([&e](const std::string& d, const std::string& r) { return e.fConsultaSoletradaEnt(d, r); });
  });
  for (auto [k, tabela] : {std::pair{tcMovimentoSaida, "OKA_EMP_TMOVSAI sai "}, std::pair{tcMovimentoServico, "OKA_EMP_TMOVSER SER "}})
    Descreve(t, k, [tabela](TEdit_Codigo_Search_YK& e, TSearchComponent& l) {
      l.SetTableName(tabela);
      Campos(l, {{"BDCHAVE", "Chave", 1, R}, {"BDNUMDOCINI", "Documento inicial"}, {"BDNUMDOCFIM", "Documento final"}});
      l.SetConsultaSoletrada([&e](const std::string& d, const std::string& r) { return e.fConsultaSoletradaSaiSer(d, r); });
    });
  Descreve(t, tcInfCom, [](TEdit_Codigo_Search_YK&, TSearchComponent& l) {
    l.SetTableName("OKA_BASE_TCADINFCOM");
    Campos(l, {{"BDORDEMINFCOM", "Ordem", 1, R}, {"BDCODINFCOM", "Código", 1}});
    l.LimiteBusca = 99;
  });
  t[tcInfCom].ListaDireta = true;
  Descreve(t, tcInfCompPorEmp,
           Lista("OKA_BASE_TCADINFCOM", {{"BDORDEMINFCOM", "Ordem", 1, R}, {"BDCODINFCOM", "Código", 1}}, true));
  t[tcInfCompPorEmp].ListaDireta = true;
  Descreve(t, tcCodItem1400, [](TEdit_Codigo_Search_YK& e, TSearchComponent& l) {
    l.SetTableName("OKA_BASE_TTABCODITEM1400");
    Campos(l, {{"BDORDEMITEM1400", "Ordem", 1, R}, {"BDCODEXPITEM1400", "Código", 8}, {"BDDESCRICAO", "Descrição", 8}});
    if (e.Owner() && e.Owner()->InheritsFrom("TfrCadPlanoAcoesSEFSC")) Onde(e, l);
  });
  Descreve(t, tcTabCodAjuste,
           Lista("OKA_BASE_TTABCODAJU",
                 {{"BDCODAJU", "Ordem", 1, R}, {"BDCODAJUPAD", "Código ajuste", 8}, {"BDDESCAJU", "Descrição", 8}}, true));
  for (TTypeCodeYK k : {tcListaOcoEntGIASP, tcListaOcoSaiGIASP})
    Descreve(t, k,
             Lista("OKA_BASE_TTAB_LISTAOCO_GIASP",
                   {{"BDCODLISOCOGIASP", "Chave", 1, R}, {"BDCODIGO", "Código", 1}, {"BDDESCRICAO", "Descrição", 8}}, true));
  Descreve(t, tcedCompeticao,
           Lista("OKA_BASE_TTIPOCOMPETICAO", {{"bdCODCOMP", "Código", 1, R}, {"bdDESCRICAO", "Descrição", 8}}, true));
  Descreve(t, tcedLanEspDesportivo,
           Lista("OKA_EMP_TESPETACULODESPORTIVO", {{"BDCHAVE", "Chave", 1, R}, {"BDBOLETIM", "Boletim"}}, true));
  Descreve(t, tcedLanEspDespReceita,
           Lista("OKA_EMP_TESPETACULODESPRECEITAS", {{"BDCHAVE", "Chave", 1, R}, {"BDDESCRICAO", "Descrição"}}, true));
  Descreve(t, tcUFGiaImplementada, [](TEdit_Codigo_Search_YK& e, TSearchComponent& l) {
    // One list of states everywhere: the configured states and, on the state-guide screen, the
    // states whose guides are implemented; never state 7.
    std::string q = "(select distinct bdcoduf from OKA_BASE_TCONFQUF where bdcoduf <> 7";
    if (e.Owner() && e.Owner()->ClassName() == "TfrProcessoGuiasEstaduaisPadrao")
      q += " union select bdcoduf from tuf where bdcoduf in (5, 6, 9, 12, 15, 16, 23, 13, 10)";
    l.SetTableName(q + ") q");
    Campos(l, {{"q.BDCODUF", "Código", 1, R}, {"u.BDSIGLAUF", "Sigla", 8, false, 50}, {"u.BDDESCUF", "Descrição", 8, false, 150}});
    l.SetSelecionaUltimoRegistroSearch(true);
    Onde(e, l);
    Juncoes(e, l);
  });
  Descreve(t, tcLanCompensacaoRetencoes,
           Lista("OKA_EMP_TMOVCOMPRET",
                 {{"BDCHAVE", "Chave", 1, R}, {"BDDATALAN", "Data lançamento"}, {"BDCODTER", "Cód. participante"}}, true));
  for (TTypeCodeYK k : {tcTabelaDocumentosFiscais, tcTabDocFisC113})
    Descreve(t, k,
             Lista("OKA_BASE_TTABDOCFIS",
                   {{"BDCODDOCFIS", "Código", 1, R}, {"BDDOCFIS", "Modelo", 8}, {"BDDESCDOCFIS", "Descrição", 8, false, 255}}));
  Descreve(t, tcNrCampoDimeSC,
           Lista("OKA_ESTADOS_TCONFDIMEFORM", {{"BDNUMCAMPODIME", "Número campo", 1, R},
                                               {"BDDESCFORMDIME", "Descrição", 8, false, 255},
                                               {"BDFORMULADIME", "Fórmula", 8}}));
  Descreve(t, tcTAB6_TPSER,
           Lista("OKA_BASE_TTAB6_TIPOSER", {{"BDORDEMTAB6_TPSER", "Ordem", 1, R},
                                            {"BDCODTIPOSEREXP", "Código tipo de serviço", 8, false, 120},
                                            {"BDDESCRICAO", "Descrição", 8, false, 400},
                                            {"BDDTINIVAL", "Data de início", 4},
                                            {"BDDTFIMVAL", "Data de fim", 4}}));
  // The ICMS adjustment codes: of the company's state when the edit has a company; otherwise of
  // the master controls' filter; otherwise all.
  Descreve(t, tcTabAjusteICMS, [](TEdit_Codigo_Search_YK& e, TSearchComponent& l) {
    std::string q = "(select aj.BDCODAJUICMS, aj.BDCODAJUPAD, aj.BDDESCAJU, aj.BDCODUF from OKA_BASE_TTABAJUICMS aj";
    const TTextoSQL f = e.EditsMaster().GetItensFiltro();
    if (e.EditVinculado2()) {
      // The company's state: a text that is not a company code finds no company, so no code.
      int wEmpresa = 0;
      TryStrToInt(Trim(e.EditVinculado2()->Text()), wEmpresa);
      TTextoSQL j(" left outer join VW_TEMPRESAS_REF emp on (emp.BDCODEMP = ");
      j << wEmpresa
        << ") left outer join TCIDADE cid on (cid.BDCODCID = emp.BDCODCID) left outer join TUF uf on (uf.BDCODUF = "
           "cid.BDCODUF) where aj.BDCODUF = uf.BDCODUF";
      q += j.Texto();
    } else if (!f.Vazio()) {
      q += " where " + f.Texto();
    }
    l.SetTableName(q + ") I");
    Campos(l, {{"I.BDCODAJUICMS", "Ordem", 1, R}, {"I.BDCODAJUPAD", "Código ajuste", 8}, {"I.BDDESCAJU", "Descrição", 8, false, 600}});
    Onde(e, l);
  });
  Descreve(t, tcTabAjusteICMSST, [](TEdit_Codigo_Search_YK& e, TSearchComponent& l) {
    std::string q = "(select aj.BDCODAJUICMSST, aj.BDCODAJUST, aj.BDDESCAJU from OKA_BASE_TTABAJUICMSST aj";
    const TTextoSQL f = e.EditsMaster().GetItensFiltro();
    if (!f.Vazio()) q += " where " + f.Texto();
    l.SetTableName(q + ") I");
    Campos(l, {{"I.BDCODAJUICMSST", "Ordem", 1, R}, {"I.BDCODAJUST", "Código ajuste", 8}, {"I.BDDESCAJU", "Descrição", 8, false, 600}});
    Onde(e, l);
  });
  Descreve(t, tcProdMVA,
           Lista("OKA_EMP_TMOVPROENT LAN",
                 {{"LAN.BDCODPROD", "Código", 1, R},
                  {"CAD.BDAPELIDOUNICO", "Apelido", 8, false, 450},
                  {"CAD.BDDESCRICAOUNICA", "Descrição", 8, false, 450}},
                 true, true));
  Descreve(t, tcCadIncorp,
           Lista("OKA_EMP_TCADINCORPORADORA",
                 {{"BDCODINCORP", "Chave", 1, R}, {"BDCNPJINCORP", "CNPJ", 12}, {"BDNOMEINCORP", "Nome", 8, false, 600}}, true));
  Descreve(t, tcComplementoAjusteSC,
           Lista("OKA_BASE_TCOMPLEMENTOAJUSTESC", {{"BDCODCOMPAJU", "Chave", 1, R}, {"BDTEXTOLEGAL", "Texto Legal", 8, false, 1000}}));
  Descreve(t, tcCodFumdes,
           Lista("OKA_BASE_TTABFUMDES",
                 {{"BDORDEMFUMDES", "Ordem", 1, R}, {"BDCODFUMDES", "Código", 1, R}, {"BDDESCRICAO", "Descrição", 8, false, 1000}}));
  Descreve(t, tcCodFundoSocial,
           Lista("OKA_BASE_TTABFUNDOSOCIAL",
                 {{"BDORDEMFUNSOC", "Ordem", 1, R}, {"BDCODFUNSOC", "Código", 1, R}, {"BDDESCRICAO", "Descrição", 8, false, 1000}}));
  Descreve(t, tcChaveGareSP, [](TEdit_Codigo_Search_YK& e, TSearchComponent& l) {
    Campos(l, {{"BDCHAVE", "Chave", 1, R},
               {"BDTIPLANDESC", "Tipo lançamento"},
               {"BDNUMDOCINI", "Documento inicial"},
               {"BDNUMDOCFIM", "Documento final", 0, false, 100}});
    l.SetConsultaSoletrada([&e](const std::string& d, const std::string& r) { return e.GetConsultaSoletradaGareSP(d, r); });
    l.SetOnGetReferencia([]() { return std::string(); });
  });
  Descreve(t, tcLanICMSSPEDReg1200, [](TEdit_Codigo_Search_YK& e, TSearchComponent& l) {
    TTextoSQL q("(select * from OKA_EMP_TICMSSPED1200");
    if (!e.EditsMaster().Vazio()) q << " where bdcodemp = " << e.EditsMaster().Items(0).GetValorInteger();
    l.SetTableName(q.Texto() + ") R1200");
    Campos(l, {{"BDCHAVE", "Chave", 1, R}, {"BDCODAJUICMS", "Código de Ajuste", 1, R}});
  });
  for (TTypeCodeYK k : {tcNaturezaRend, tcNaturezaRend4010, tcNaturezaRendCad})
    Descreve(t, k, [k](TEdit_Codigo_Search_YK& e, TSearchComponent& l) {
      l.SetTableName("OKA_BASE_TNATREND NAT");
      Campos(l, {{"BDCODNATREND", "Código", 1, R, 50},
                 {"BDCODNATRENDDESC", "Natureza", 8, false, 60},
                 {"BDDESC", "Descrição", 8, false, 270},
                 {"BDTRIB", "Tributo", 8, false, 50},
                 {"BDCODRECEITA", "Código Receita", 1, false, 80}});
      Onde(e, l);
      Juncoes(e, l);
      if (k == tcNaturezaRend4010) l.WhereEmp = "NAT.BDCODTIPO = 17";
    });
  Descreve(t, tcEmpImobiliarios, [](TEdit_Codigo_Search_YK&, TSearchComponent& l) {
    l.SetTableName("OKA_EMP_TCADEMPREENDIMENTO");
    Campos(l, {{"bdcodempreendimento", "Código", 1, R, 100}, {"bdnomeempre", "Nome", 8, false, 500}});
    l.UseTimer = true;
  });
  Descreve(t, tcIdDeclaracaoSN,
           Lista("OKA_EMP_TID_DECLARACAO_SN_IC", {{"BDID_DECLARACAO", "Código de identificação", 8, false, 270}}, true, true));
  Descreve(t, tcNumeroDasSN, Lista("OKA_EMP_TNUMERODAS_SN_IC", {{"BDNUMERODAS", "Número do DAS", 8, false, 270}}, true, true));
  Descreve(t, tcPlanoConf1250,
           Lista("OKA_BASE_TPLACONF1250 PLA",
                 {{"BDCODPLANCONF1200", "Código", 1, R}, {"BDDESCRICAO", "Descrição", 8}, {"BDTIPOEMP", "Tipo", 1}, {"BDSIGLAUF", "UF", 8}},
                 true, true));
  Descreve(t, tcUF1250, [](TEdit_Codigo_Search_YK&, TSearchComponent& l) {
    l.SetTableName("TUF");
    Campos(l, {{"BDCODUF", "Código", 1, R}, {"BDSIGLAUF", "Sigla"}, {"BDDESCUF", "Descrição", 8}});
    l.WhereEmp = " bdcoduf in (19, 23) ";
  });
  Descreve(t, tcCodBaseLegalGIA,
           Lista("OKA_BASE_TBASELEGAL_GIA BASEGIA",
                 {{"BASEGIA.BDCODBASELEGAL", "Código da Base Legal", 1, R}, {"BASEGIA.BDDESCRICAO", "Descrição", 8}}, true, true));
  Descreve(t, tcMotivoRet, Lista("OKA_BASE_TTABDSFRET", {{"BDCODMOTNAORET", "Código", 1, R}, {"BDDESCRICAO", "Descrição", 8, false, 60}}));
  Descreve(t, tcExigibilidade,
           Lista("OKA_BASE_TTABDSFEXI", {{"BDCODEXIGIBILIDADE", "Código", 1, R}, {"BDDESCRICAO", "Descrição", 8, false, 60}}));
  Descreve(t, tcTipoRecolhimento,
           Lista("OKA_BASE_TTABDSFIMP", {{"BDCODTIPORECOIMP", "Código", 1, R}, {"BDDESCRICAO", "Descrição", 8, false, 60}}));
  Descreve(t, tcIndOpe,
           Lista("OKA_BASE_TINDOPERACAO", {{"BDCHAVE", "Chave", 1, R},
                                           {"BDCODINDOP", "Indicador de operação", 1, false, 90},
                                           {"BDTIPOOPERACAO", "Descrição indicador de operação", 8, false, 135}}));
  // The apportionment accounts of the on-line configuration of the master edit's on-line plan, valid
  // at the connection's reference (as the view of the configurations reads them). The nicknames and
  // names of the accounts belong to the accounting product's account plan, not held here.
  for (TTypeCodeYK k : {tcRateioVistaDebito, tcRateioVistaCredito, tcRateioPrazoDebito, tcRateioPrazoCredito, tcRateioContasDemDoc})
    Descreve(t, k, [k](TEdit_Codigo_Search_YK& e, TSearchComponent& l) {
      TTextoSQL q(
          "(select c.BDCHAVE as bdchave, c.BDCONTACREDPROV as bdcontacredprov, c.BDCONTADEBPROV as bdcontadebprov, "
          "c.BDCLASSIFICACAO as bdclassificacao, c.BDCONTACREDPGTO, c.BDCONTADEBPGTO, "
          "cast(null as integer) as BDCODITEMONLINE, cast(null as varchar(30)) as bdapectaCred, "
          "cast(null as varchar(100)) as banomctaCred, cast(null as varchar(30)) as bdapectaDeb, "
          "cast(null as varchar(100)) as banomctaDeb from TCONF_CONTAS_ONLINE c where c.BDCODPLANOONLINE = ");
      q << (e.EditMaster() ? e.EditMaster()->GetCodigoPlanoOnline() : 0)
        << " and (RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') is null or ((c.BDREFINI is null or c.BDREFINI <= "
           "cast(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') as integer)) and (c.BDREFFIM is null or c.BDREFFIM >= "
           "cast(RDB$GET_CONTEXT('USER_SESSION', 'W_ANOMES') as integer))))) sl";
      l.SetTableName(q.Texto());
      e.ListaRateio(l);
      Juncoes(e, l);
      if (k != tcRateioContasDemDoc) {
        l.SetOnGetReferencia([]() { return std::string(); });
      } else {
        // Without the screen's payment condition, operation indicator and document type there is
        // nothing to list.
        TEdit_Codigo_Search_YK::TParametrosRateioDemaisDoc p;
        if (!e.ParametrosRateioDemaisDoc(p)) l.WhereEmp = "1 = 0";
      }
    });
}

// The lookups by family (uEdit_Codigo_Search_YKConsultas.cpp).
void PreencheConsultas(std::map<int, TPesquisaCodigoYK>& prTipos);

void PreencheTiposPadrao(std::map<int, TPesquisaCodigoYK>& prTipos) {
  PreencheListas(prTipos);
  PreencheConsultas(prTipos);

  // Code tables with the standard lookup.
  {
    TPesquisaCodigoYK& w = prTipos[tcGrafica];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TGRAFICA";
    w.DataSet = "tbGrafica";
    w.Campos = "BDNOMEGRA";
    w.CampoChave = "bdCODGRA";
    w.CampoDescricao = "BDNOMEGRA";
    w.Mensagem = "Gráfica não cadastrada! F4 para cadastrar.";
  }
  // Observations: with a master company, the company's and the common ones.
  {
    TPesquisaCodigoYK& w = prTipos[tcObservacao];
    w.Objeto = opQ;
    w.Tabela = "OKA_BASE_TOBSERVACAO";
    w.DataSet = "tbObservacao";
    w.Consulta = [](const TEdit_Codigo_Search_YK& prEdit, int prCodigo) {
      TTextoSQL s("select BDNOMEOBS from OKA_BASE_TOBSERVACAO where BDCODOBS = ");
      s << prCodigo;
      if (prEdit.EditMaster()) s << " and (bdCODEMP = " << prEdit.EditMaster()->GetCodigo() << " or bdCODEMP is null)";
      return s;
    };
    w.CampoDescricao = "BDNOMEOBS";
    w.Mensagem = "Observação não cadastrada! F4 para cadastrar.";
  }

  // DACON quadros: a quadro of the configuration in the master edit or common to every
  // configuration; a new manager on every search.
  {
    TPesquisaCodigoYK& w = prTipos[tcConfDACONQuadro];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* prOwner) -> TDAOFactory* { return TOKA_BASE_TCONFDACONQMGR::CreateMgr(prOwner, false); };
    w.NovoObjetoPorPesquisa = true;
    w.Seleciona = [](const TEdit_Codigo_Search_YK& prEdit, TDAOFactory& prDao, int prCodigo) {
      const Variant m = prEdit.EditMaster() ? prEdit.EditMaster()->Valor() : Variant();
      static_cast<TOKA_BASE_TCONFDACONQMGR&>(prDao).GetSelect_Edit(m.IsNull() ? 0 : m.AsInteger(), prCodigo);
    };
    w.CampoDescricao = "BDDESCQDACON";
    w.Mensagem = "Quadro não cadastrado! F4 para cadastrar.";
    w.TituloDeGrupo = true;
  }
  // The DACON quadros of the specific types of form 1424, of the configuration in the master edit.
  {
    TPesquisaCodigoYK& w = prTipos[tcConfDACONQuadro1424];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* prOwner) -> TDAOFactory* { return TOKA_BASE_TCONFDACONF1424MGR::CreateMgr(prOwner, false); };
    w.NovoObjetoPorPesquisa = true;
    w.Seleciona = [](const TEdit_Codigo_Search_YK& prEdit, TDAOFactory& prDao, int prCodigo) {
      const Variant m = prEdit.EditMaster() ? prEdit.EditMaster()->Valor() : Variant();
      TTextoSQL s("(q.BDCODCONFDACON = ");
      s << (m.IsNull() ? int64_t{0} : m.AsInt64()) << " and q.bdcodqdacon = " << prCodigo << ")";
      static_cast<TOKA_BASE_TCONFDACONF1424MGR&>(prDao).GetSelect_Edit(s);
    };
    w.CampoDescricao = "BDDESCQDACON";
    w.Mensagem = "Quadro não cadastrado! F4 para cadastrar.";
    w.TituloDeGrupo = true;
  }
  // DACON configurations.
  {
    TPesquisaCodigoYK& w = prTipos[tcConfDACON];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* prOwner) -> TDAOFactory* { return TOKA_BASE_TCONFDACONMGR::CreateMgr(prOwner, false); };
    w.Seleciona = [](const TEdit_Codigo_Search_YK&, TDAOFactory& prDao, int prCodigo) {
      static_cast<TOKA_BASE_TCONFDACONMGR&>(prDao).getSelect_Edit(prCodigo);
    };
    w.CampoDescricao = "BDDESCDACON";
    w.Mensagem = "Código configuração não cadastrado!";
  }
  // DIME and GIA-SP quadros through their managers; the classification in the panel, the
  // description in the second one.
  {
    TPesquisaCodigoYK& w = prTipos[tcConfDIMEQuadro];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* prOwner) -> TDAOFactory* { return TOKA_ESTADOS_TCONFDIMEQMGR::CreateMgr(prOwner, false); };
    w.Seleciona = [](const TEdit_Codigo_Search_YK&, TDAOFactory& prDao, int prCodigo) {
      static_cast<TOKA_ESTADOS_TCONFGIAQPADRAOMGR&>(prDao).GetSelectEdit_codigoYK(Variant(prCodigo));
    };
    w.CampoDescricao = "BDCLASSIFICACAO";
    w.CampoDescricaoAdicional = "BDDESCQDIME";
    w.Mensagem = "Quadro não cadastrado! F4 para cadastrar.";
    w.TituloDeGrupo = true;
  }
  {
    TPesquisaCodigoYK& w = prTipos[tcConfGIASPQuadro];
    w.Objeto = opM;
    w.CriaGerente = [](TComponent* prOwner) -> TDAOFactory* { return TOKA_ESTADOS_TCONFGIAQSPMGR::CreateMGR(prOwner, false); };
    w.Seleciona = [](const TEdit_Codigo_Search_YK&, TDAOFactory& prDao, int prCodigo) {
      static_cast<TOKA_ESTADOS_TCONFGIAQPADRAOMGR&>(prDao).GetSelectEdit_codigoYK(Variant(prCodigo));
    };
    w.CampoDescricao = "BDCLASSIFICACAO";
    w.CampoDescricaoAdicional = "BDDESCQUADRO";
    w.Mensagem = "Quadro não cadastrado! F4 para cadastrar.";
    w.TituloDeGrupo = true;
  }
  // State quadros: the classification in the panel, the description in the second one.
  for (auto [k, tabela] : {std::pair{tcConfGIAESQuadro, "OKA_ESTADOS_TCONFGIAESQ"}, std::pair{tcConfGIAMGQuadro, "OKA_ESTADOS_TCONFGIAMGQ"},
                           std::pair{tcConfGIAPRQuadro, "OKA_ESTADOS_TCONFGIAPRQ"}, std::pair{tcConfGIARJQuadro, "OKA_ESTADOS_TCONFGIARJQ"},
                           std::pair{tcConfGIAROQuadro, "OKA_ESTADOS_TCONFGIAROQ"}, std::pair{tcConfGIADFQuadro, "OKA_ESTADOS_TCONFGIADFQ"},
                           std::pair{tcConfGIATOQuadro, "OKA_ESTADOS_TCONFGIATOQ"}}) {
    TPesquisaCodigoYK& w = prTipos[k];
    w.Objeto = opQ;
    w.Tabela = tabela;
    w.CampoChave = "BDCODQUADRO";
    w.Campos = k == tcConfGIAESQuadro ? "*" : k == tcConfGIAMGQuadro ? "BDDESCQUADRO, BDCLASSIFICACAO, bdtipo, bdcodtipo"
                                                                     : "BDDESCQUADRO, BDCLASSIFICACAO, bdtipo";
    w.CampoDescricao = "BDCLASSIFICACAO";
    w.CampoDescricaoAdicional = "BDDESCQUADRO";
    w.Mensagem = "Quadro não cadastrado! F4 para cadastrar.";
    w.TituloDeGrupo = true;
  }

  // The ISS registries (legal bases, tax benefits, uniprofessional societies with their
  // professionals, factoring agreements) look their codes up as the registries define; a
  // per-company registry takes the company from the edit's first master control.
  for (TTypeCodeYK wTipo : {tcBaseLegal, tcBeneficioFiscal, tcUniprofissional, tcFuncionariosUni, tcFactoring}) {
    const TPesquisaRegistroISS* wISS = GetPesquisaRegistroISS(wTipo);
    if (!wISS) continue;
    TPesquisaCodigoYK& w = prTipos[wTipo];
    w.Objeto = opS;
    w.Consulta = [wISS](const TEdit_Codigo_Search_YK& prEdit, int prCodigo) {
      int wEmpresa = prEdit.TemMasterControls() ? StrToIntDef(Trim(prEdit.GetTextoMaster(0)), 0) : 0;
      return wISS->Consulta(prCodigo, wEmpresa);
    };
    w.CampoDescricao = wISS->CampoDescricao;
    w.Mensagem = wISS->Mensagem;
  }
}

}  // namespace uEdit_Codigo_Search_YK_

}  // namespace escrita
