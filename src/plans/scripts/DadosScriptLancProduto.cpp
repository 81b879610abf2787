#include "plans/scripts/DadosScriptLancProduto.h"

#include <array>
#include <vector>

#include "plans/scripts/ReescritaFiltro.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace DadosScriptLancProduto_ {

std::string LiteralMaiusculo(const std::string& prTexto) {
  TTextoSQL w;
  w.Literal(UpperCase(prTexto));
  return w.Texto();
}

bool Verdadeiro(TDAOFactory& prLinha, std::string_view prColuna) {
  TField* f = prLinha.FindField(prColuna);
  return f && !f->IsNull() && UpperCase(Trim(f->AsString())) == "TRUE";
}

// A column of the row read as a number; prNulo when null or absent.
int64_t Inteiro(TDAOFactory& prLinha, std::string_view prColuna, int64_t prNulo) {
  TField* f = prLinha.FindField(prColuna);
  if (!f || f->IsNull()) return prNulo;
  return f->AsInteger();
}

}  // namespace DadosScriptLancProduto_

using namespace DadosScriptLancProduto_;

std::string TDadosScriptLancProduto::SqlInteiro(int64_t prValor) {
  TTextoSQL w;
  w << prValor;
  return w.Texto();
}

std::string TDadosScriptLancProduto::SqlDecimal(Currency prValor) {
  TTextoSQL w;
  w << prValor;
  return w.Texto();
}

TDadosScriptLancProduto::TDadosScriptLancProduto(TComponent* prOwner)
    : TDadosScriptPadrao(prOwner), FUpdateFinal(std::make_unique<TStringList>()) {
  NovoFiltro();
}

TDadosScriptLancProduto::~TDadosScriptLancProduto() = default;

void TDadosScriptLancProduto::Inicializa() {
  FTableName.clear();
  FChaveTroca = 0;
  // Every expression of a row is the row's own: the plan manager sets those of the ticked groups
  // only, so one left from the previous row would be written into this row's lines.
  for (TTextoSQL* w :
       {&FCodCSTICMS, &FCodCSTIPI, &FCodCSTPIS, &FCodCSTCOF, &FAliqICMS, &FBCICMS, &FVlrICMS, &FREDBCICMS, &FAliqST,
        &FBCST, &FVlrST, &FVALNTRIBST, &FICMSRETENT, &FBICMSCONC, &FALIQICMSCONC, &FVLRICMSCONC, &FAliqFCPOP,
        &FBCFCPOP, &FVlrFCPOP, &FBCFCPRETIDO, &FALIQFCPRETIDO, &FFCPRETIDO, &FAliqIPI, &FBCIPI, &FVlrIPI, &FAliqPIS,
        &FBCPIS, &FVlrPIS, &FAliqCofins, &FBCCofins, &FVlrCofins, &FPISCOFQTD, &FCodNatBC, &FCodNatRec,
        &FBCICMSSTRet, &FAliqICMSSTRet, &FVlrICMSSTRet, &FBCICMSEfetivo, &FAliqICMSEfetivo, &FVlrICMSEfetivo,
        &FBCICMSMonofasico, &FAliqICMSMonofasico, &FVlrICMSMonofasico, &FBaseISS, &FAliqISS, &FVlrISS, &FIsentasISS,
        &FOutrasISS, &FCodNatNova, &FAliqICMSNovaPro})
    *w = TTextoSQL();
  FZerarVlrProd = false;
  FZerarIMPSP = false;
  FAplicouChave = false;
  FPrimeiroIndex = 0;
  NovoFiltro();
  FUpdateFinal = std::make_unique<TStringList>();
}

// ---- shared fragments

TDadosScriptLancProduto::TTabelas TDadosScriptLancProduto::Tabelas() const {
  if (FTipoLan == tltEntradas) return {"OKA_EMP_TMOVPROENT", "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVENT"};
  if (FTipoLan == tltServicos) return {"OKA_EMP_TA170", "OKA_EMP_TMOVSERITENS", "OKA_EMP_TMOVSER"};
  return {"OKA_EMP_TMOVPROSAI", "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVSAI"};
}

int TDadosScriptLancProduto::Empresa() const {
  return FDAOSqlLancamentos ? TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDCODEMP") : 0;
}

std::string TDadosScriptLancProduto::WhereConvertido() const { return WhereSobreLan(FWhereSql).Texto(); }

bool TDadosScriptLancProduto::WhereNomeiaCODNAT() const {
  return UpperCase(FWhereSql.Texto()).find("BDCODNAT") != std::string::npos;
}

bool TDadosScriptLancProduto::TemAtividade() const {
  if (!FDAOAcoesExistentes) return false;
  TField* f = FDAOAcoesExistentes->FindField("BDCODATVM");
  return f && !f->IsNull() && !Trim(f->AsString()).empty();
}

int TDadosScriptLancProduto::AcaoLancarICMS() const {
  return FDAOAcoesExistentes ? static_cast<int>(Inteiro(*FDAOAcoesExistentes, "BDLANCAREMICMSACAO", 0)) : 0;
}

bool TDadosScriptLancProduto::FiltraCFOP() const {
  if (GetCFOPFiltro() > 0) return true;
  if (!FDAOAcoesExistentes) return false;
  return !GetCFOPFiltroF11().empty() || Verdadeiro(*FDAOAcoesExistentes, "BDFILTRAF11NAT");
}

std::string TDadosScriptLancProduto::CondicaoCFOP(const std::string& prApelidoItem) const {
  return GetSQLCFOPFiltroF11(GetCFOPFiltro(), FDAONatOpe, prApelidoItem, true);
}

std::string TDadosScriptLancProduto::CondicaoParticipante(const std::string& prApelido) const {
  // The participant kind (by the digits of the CNPJ/CPF) and the row's participant list, as the
  // matching reads them.
  if (!FDAOAcoesExistentes) return {};
  auto& r = *FDAOAcoesExistentes;
  const int wPlano = r.GetCODPLATROCA(), wChave = r.GetCHAVE();
  if (Inteiro(r, "BDTERPJPF", 0) <= 0 && !Verdadeiro(r, "BDFILTRAF11TER") &&
      !TPlanoTrocaLancamentosMGR::PossuiFiltroPart(wPlano, wChave))
    return {};
  TTextoSQL w("((SELECT BDVALID FROM SP_FILTRA_PART_TROCA_PLANO(");
  w << wPlano << ", " << wChave << ", ";
  w.Identificador(prApelido) << ".BDCODTER)) = 'TRUE') ";
  return w.Texto();
}

std::string TDadosScriptLancProduto::JuncaoParticipantesTela(const std::string& prApelido) const {
  if (!FDAOAcoesExistentes || !FDAOAcoesExistentes->GetFiltraTerTelaFiltro()) return {};
  TTextoSQL w("JOIN (SELECT BDCODTER FROM TMP_TPLANO_TROCA_TER) tmpTer ON(tmpTer.bdCODTER = ");
  w.Identificador(prApelido) << ".bdCODTER) ";
  return w.Texto();
}

std::string TDadosScriptLancProduto::CondicoesCabecalho(bool prAtividade) const {
  std::string w;
  if (!FDAOAcoesExistentes || !FParametroTroca) return w;
  auto& r = *FDAOAcoesExistentes;
  auto& p = *FParametroTroca;
  if (const std::string c = CondicaoParticipante("lan"); !c.empty()) w += " AND " + c;
  if (!Servico() && Inteiro(r, "BDCONSUFINALFIL", -1) >= 0)
    w += " and lan.BDCONSUFINAL = " + SqlInteiro(p.GetiCONSUFINALFIL());
  if (!r.GetESPECIE().empty()) w += " and upper(lan.bdespecie) = " + LiteralMaiusculo(p.GetsESPECIE()) + " ";
  // The municipal activity is a column of service items only.
  if (prAtividade && Servico() && TemAtividade()) w += " and itens.BDCODATVM = " + SqlInteiro(p.GetiCODATVM()) + " ";
  if (!r.GetSERIE().empty()) w += " and upper(lan.bdserie) = " + LiteralMaiusculo(p.GetsSERIE()) + " ";
  if (r.GetMODELO() > 0) w += " and lan.bdmodelo = " + SqlInteiro(p.GetiMODELO()) + " ";
  if (r.GetCONDPGTOFIL() >= 0) w += GetWhereCondPgto("lan", p.GetiCONDPGTOFIL(), true);
  return w;
}

std::string TDadosScriptLancProduto::CondicoesLinha(const std::string& prApelido, bool prAposValores) const {
  std::string w;
  if (!FDAOAcoesExistentes || !FParametroTroca) return w;
  auto& r = *FDAOAcoesExistentes;
  auto& p = *FParametroTroca;
  TTextoSQL a;
  a.Identificador(prApelido);
  const std::string m = a.Texto() + ".";
  const bool wSer = Servico();
  if (UpperCase(Trim(r.GetAPLICAACOES())) == "TRUE")
    w += "and (" + m + (wSer ? "bdvl_pis" : "bdvlrpis") + " > 0 or " + m + (wSer ? "bdvl_cofins" : "bdvlrcofins") +
         " > 0) ";
  if (Verdadeiro(r, "BDFILTRAF11NCM")) {
    TTextoSQL c("select count(*) from OKA_BASE_TPLANOACOESTROCA_NCM where BDCODPLATROCA = ");
    c << r.GetCODPLATROCA() << " and BDCHAVE = " << r.GetCHAVE();
    if (r.Conexao().ValorSQL(c.Texto()).AsInteger() > 0) {
      // The work table keeps the products of the company under the row's NCMs, their codes as text.
      w += "and cast(" + m + "bdcodprod as varchar(60)) in ( SELECT prod.bdCODPROD FROM TMP_OKA_TPLANOTROCA_NCM_PROD prod " +
           "WHERE prod.bdCODPLATROCA = " + SqlInteiro(r.GetCODPLATROCA()) + " AND prod.bdCHAVE = " + SqlInteiro(r.GetCHAVE()) +
           " AND prod.BDCODEMP = " + SqlInteiro(Empresa());
      if (r.GetCODTIPI() > 0) w += " and prod.bdcodtipi = " + SqlInteiro(p.GetiCodEx()) + " ";
      w += ") ";
    }
  }
  if (r.GetCODCEST() > 0)
    w += " AND cast(" + m + "BDCODPROD as varchar(60)) IN (SELECT PROD.BDCODPROD FROM TCADPRO_VINC PROD WHERE PROD.BDCODEMP = " +
         SqlInteiro(Empresa()) + " AND PROD.BDCODCEST = " + SqlInteiro(r.GetCODCEST()) + ") ";
  if (r.GetCODPROD() > 0) w += "and " + m + "bdcodprod = " + SqlInteiro(p.GetiCODPROD()) + " ";
  const bool wLadoEntrada = FTipoLan == tltEntradas || (wSer && p.GetiTIPOLAN() == 6);
  const std::array<std::pair<int, int>, 4> wCST = {{
      {wLadoEntrada ? r.GetCODCSTICMSENTFIL() : r.GetCODCSTICMSSAIFIL(),
       wLadoEntrada ? p.GetiCODCSTICMSENTFIL() : p.GetiCODCSTICMSSAIFIL()},
      {wLadoEntrada ? r.GetCODCSTIPIENTFIL() : r.GetCODCSTIPISAIFIL(),
       wLadoEntrada ? p.GetiCODCSTIPIENTFIL() : p.GetiCODCSTIPISAIFIL()},
      {wLadoEntrada ? r.GetCODCSTPISENTFIL() : r.GetCODCSTPISSAIFIL(),
       wLadoEntrada ? p.GetiCODCSTPISENTFIL() : p.GetiCODCSTPISSAIFIL()},
      {wLadoEntrada ? r.GetCODCSTCOFENTFIL() : r.GetCODCSTCOFSAIFIL(),
       wLadoEntrada ? p.GetiCODCSTCOFENTFIL() : p.GetiCODCSTCOFSAIFIL()},
  }};
  const char* const wColunasCST[] = {"bdcodcsticms = ", "bdcodcstipi = ", "bdcodcstpis = ", "bdcodcstcof = "};
  for (size_t i = 0; i < wCST.size(); ++i)
    if (wCST[i].first > 0) w += "and " + m + wColunasCST[i] + SqlInteiro(wCST[i].second) + " ";
  if (const Currency wAliq = r.GetALIQICMSFIL(); wAliq > Currency())
    w += "and " + m + "bdALIQICMS = " +
         (prAposValores && !FAliqICMSNovaPro.Vazio() ? FAliqICMSNovaPro.Texto() : SqlDecimal(wAliq)) + " ";
  const std::string wValor = m + (wSer ? "bdVL_ITEM" : "bdVLRITEM");
  if (const Currency v = r.GetVLRIGUALA(); v > Currency()) {
    w += "and " + wValor + " = " + SqlDecimal(v) + " ";
  } else {
    if (const Currency v2 = r.GetVLRMENORQUE(); v2 > Currency()) w += "and " + wValor + " < " + SqlDecimal(v2) + " ";
    if (const Currency v3 = r.GetVLRMAIORQUE(); v3 > Currency()) w += "and " + wValor + " > " + SqlDecimal(v3) + " ";
  }
  return w;
}

void TDadosScriptLancProduto::AdicionaScript() {
  if (FListaSqlTroca && FSLSql) FListaSqlTroca->Add(FSLSql->GetSQL());
  if (FSLSql) FSLSql->Clear();
}

// ---- product-line MERGE

void TDadosScriptLancProduto::SetScriptLancProduto(bool prCadastro) {
  if (!FSLSql || !FListaSqlTroca) return;
  FSLSql->Clear();
  FAplicouChave = false;
  FMergeProduto.clear();
  const TTabelas t = Tabelas();
  FTableName = t.Produtos;
  const bool wSer = Servico();
  bool wEscreve = false;
  if (prCadastro) {
    for (const TTextoSQL* e : {&FCodCSTICMS, &FCodCSTIPI, &FCodCSTPIS, &FCodCSTCOF}) wEscreve |= !e->Vazio();
  } else {
    for (const TTextoSQL* e :
         {&FAliqST, &FBCPIS, &FBCST, &FAliqIPI, &FVlrPIS, &FVlrCofins, &FVlrST, &FBCIPI, &FCodNatRec, &FCodNatBC,
          &FAliqICMS, &FVlrIPI, &FBCICMS, &FAliqPIS, &FVlrICMS, &FAliqCofins, &FBCCofins, &FBCICMSSTRet,
          &FAliqICMSSTRet, &FVlrICMSSTRet, &FBCICMSEfetivo, &FAliqICMSEfetivo, &FVlrICMSEfetivo, &FAliqFCPOP,
          &FBCFCPOP, &FVlrFCPOP, &FPISCOFQTD, &FFCPRETIDO, &FBCICMSMonofasico, &FAliqICMSMonofasico,
          &FVlrICMSMonofasico})
      wEscreve |= !e->Vazio();
    wEscreve |= FZerarVlrProd;
  }

  // The filter object of the row: the withheld-tax reset, the Funrural rows and the item sums use it.
  NovoFiltro();
  if (FDAOAcoesExistentes) {
    std::vector<int> wModelos;
    if (FDAOAcoesExistentes->GetMODELO() > 0) wModelos.push_back(FDAOAcoesExistentes->GetMODELO());
    TFiltro::PreencheFiltroLan(*FFiltro, FTipoLan, *FDAOAcoesExistentes, wModelos, FTableName);
    TFiltro::PreencheFiltroItens(*FFiltro, FTipoLan, *FDAOAcoesExistentes);
    TFiltro::PreencheFiltroPro(*FFiltro, FTipoLan, *FDAOAcoesExistentes, TTextoSQL(), FDAOSqlLancamentos);
  }

  if (!prCadastro) {
    SetScriptAtualizaValoresFunrural();
    SetScriptAtualizaValoresImpostosSubs();
    FSLSql->Clear();
  }

  if (wEscreve) {
    // The SET lines first: a pass whose expressions give none writes no statement.
    std::vector<std::string> wSet;
    auto wLinha = [&](const char* prColuna, const TTextoSQL& prExpr) {
      if (!prExpr.Vazio()) wSet.push_back(std::string(prColuna) + prExpr.Texto() + ", ");
    };
    // A product line whose nature (the row's new one, else its item's) does not substitute keeps its
    // ST rate, base and value.
    const std::string wNatureza =
        !FCodNatNova.Vazio() ? FCodNatNova.Texto()
                             : "(select itens.bdcodnat from " + t.Itens +
                                   " itens where itens.bdcodemp = mov.bdcodemp and itens.bdchave = mov.bdchave and "
                                   "itens.bdordem = mov.bdordem) ";
    auto wLinhaST = [&](const char* prColuna, const char* prProprio, const TTextoSQL& prExpr) {
      if (prExpr.Vazio()) return;
      wSet.push_back(std::string(prColuna) +
                     "(case when (select upper(nat.bdsubstribnat) from oka_base_tnatop nat where nat.bdcodnat = " +
                     wNatureza + ") = 'TRUE' then (" + prExpr.Texto() + ") else " + prProprio + " end), ");
    };
    if (prCadastro) {
      wLinha("mov.bdcodcsticms = ", FCodCSTICMS);
      wLinha("mov.bdcodcstipi = ", FCodCSTIPI);
      wLinha("mov.bdcodcstcof = ", FCodCSTCOF);
      wLinha("mov.bdcodcstpis = ", FCodCSTPIS);
    } else {
      wLinha("mov.bdaliqicms = ", FAliqICMS);
      wLinhaST("mov.bdaliqst = ", "mov.bdaliqst", FAliqST);
      wLinha("mov.bdaliqipi = ", FAliqIPI);
      wLinha(wSer ? "mov.bdaliq_pis = " : "mov.bdaliqpis = ", FAliqPIS);
      wLinha(wSer ? "mov.bdaliq_cofins = " : "mov.bdaliqcofins = ", FAliqCofins);
      wLinha("mov.bdbcicms = ", FBCICMS);
      wLinha("mov.bdREDBCICMS = ", FREDBCICMS);
      wLinhaST("mov.bdbcst = ", "mov.bdbcst", FBCST);
      wLinha("mov.bdbcipi = ", FBCIPI);
      wLinha(wSer ? "mov.bdvl_bc_pis = " : "mov.bdbcpis = ", FBCPIS);
      wLinha(wSer ? "mov.bdvl_bc_cofins = " : "mov.bdbccofins = ", FBCCofins);
      wLinha("mov.bdvlricms = ", FVlrICMS);
      wLinhaST("mov.bdvlrst = ", "mov.bdvlrst", FVlrST);
      wLinha("mov.bdvlripi = ", FVlrIPI);
      wLinha(wSer ? "mov.bdvl_pis = " : "mov.bdvlrpis = ", FVlrPIS);
      wLinha(wSer ? "mov.bdvl_cofins = " : "mov.bdvlrcofins = ", FVlrCofins);
      wLinha("mov.BDAliqIMCSSTRet = ", FAliqICMSSTRet);
      wLinha("mov.BDBCICMSSTRet = ", FBCICMSSTRet);
      wLinha("mov.BDVlrICMSSTRet = ", FVlrICMSSTRet);
      wLinha("mov.BDBCICMSEFET = ", FBCICMSEfetivo);
      wLinha("mov.BDAliqICMSEFET = ", FAliqICMSEfetivo);
      wLinha("mov.BDVlrICMSEFET = ", FVlrICMSEfetivo);
      wLinha("mov.BDALQFCP = ", FAliqFCPOP);
      wLinha("mov.BDBCFCP = ", FBCFCPOP);
      wLinha("mov.BDVLRFCP = ", FVlrFCPOP);
      wLinha("mov.BDPISCOFQTD = ", FPISCOFQTD);
      wLinha("mov.BDBCFCPRETIDO = ", FBCFCPRETIDO);
      wLinha("mov.BDALIQFCPRETIDO = ", FALIQFCPRETIDO);
      wLinha("mov.BDFCPRETIDO = ", FFCPRETIDO);
      wLinha("mov.BDBCICMSMONO = ", FBCICMSMonofasico);
      wLinha("mov.BDAliqICMSMONO = ", FAliqICMSMonofasico);
      wLinha("mov.BDVlrICMSMONO = ", FVlrICMSMonofasico);
      if (FTipoLan == tltEntradas)
        wLinha("mov.bdcodnatbc = ", FCodNatBC);
      else if (wSer && FParametroTroca && FParametroTroca->GetiTIPOLAN() == 6)
        wLinha("mov.BDNAT_BC_CRED = ", FCodNatBC);
      else
        wLinha("mov.bdcodnatrec = ", FCodNatRec);
      if (FZerarVlrProd) {
        if (wSer) {
          for (const char* c : {"mov.BDVL_ITEM = 0, ", "mov.BDVL_DESC = 0, "}) wSet.emplace_back(c);
        } else {
          for (const char* c : {"mov.bdvlritem = 0, ", "mov.bdvlrfrete = 0, ", "mov.bdvlrdesc = 0, ",
                                "mov.bdvlrabatnt = 0, ", "mov.bdvlrdespacessoria = 0, "})
            wSet.emplace_back(c);
        }
      }
    }
    wEscreve = !wSet.empty();
    if (wEscreve) {
      const bool wCFOP = FiltraCFOP();
      const int wEmp = Empresa();
      TStringListSQL& s = *FSLSql;
      s.Add("merge into " + t.Produtos + " mov ");
      s.Add("using ");
      s.Add("(");
      // One source row per product line: joining the items (for a nature in the selection) would
      // otherwise repeat an entry once per item.
      s.Add("select distinct lan.bdcodemp, lan.bdchave ");
      if (wCFOP) s.Add(", itens.bdORDEM ");
      s.Add("from " + t.Cabecalho + "  lan ");
      s.Add("join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = lan.BDCHAVE) ");
      if (WhereNomeiaCODNAT() || wCFOP || (wSer && TemAtividade()))
        s.Add(" join " + t.Itens + " itens on (itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave) " +
              (wCFOP ? CondicaoCFOP("ITENS") : std::string()));
      if (const std::string j = JuncaoParticipantesTela("lan"); !j.empty()) s.Add(j);
      s.Add("where lan.bdcodemp = " + SqlInteiro(wEmp) + " " + GetWhereChaveBetween("lan", "BDCHAVE"));
      if (wSer && FParametroTroca && (FParametroTroca->GetiTIPOLAN() == 5 || FParametroTroca->GetiTIPOLAN() == 6))
        s.Add("and lan.BDTIPLAN = " + SqlInteiro(FParametroTroca->GetiTIPOLAN() == 5 ? 0 : 1) + " ");
      s.Add(WhereConvertido() + CondicoesCabecalho(true) + " ");
      s.Add(") lan ");
      s.Add("on ");
      s.Add("lan.bdcodemp = mov.bdcodemp and ");
      s.Add("lan.bdchave = mov.bdchave ");
      if (wCFOP) s.Add(" and lan.bdordem = mov.bdordem ");
      s.Add(CondicoesLinha("mov"));
      s.Add("when matched then update set ");
      std::string& wUltima = wSet.back();
      wUltima = wUltima.substr(0, wUltima.size() - 2) + " ";
      for (const std::string& l : wSet) s.Add(l);
      FMergeProduto = s.GetSQL();
      AdicionaScript();
      FAplicouChave = true;
      if (prCadastro) return;
    }
  }

  if (!prCadastro && FDAOAcoesExistentes && FDAOAcoesExistentes->GetALIQICMSFIL() > Currency())
    FAliqICMSNovaPro = FAliqICMS;

  bool wSeguem = wEscreve || AcaoLancarICMS() > 0;
  if (wSer)
    for (const TTextoSQL* e : {&FBaseISS, &FAliqISS, &FVlrISS, &FIsentasISS, &FOutrasISS}) wSeguem |= !e->Vazio();
  if (!wSeguem) return;
  if (wSer) {
    SetScriptAtualizaValoresNotaSer();
  } else {
    SetScriptAtualizaValoresNotaSemVariasAliqICMS();
    SetScriptDeleteVariasAliquotasICMS();
    SetScriptInsertVariasAliquotasICMS();
    SetScriptAtualizaValoresNotaComVariasAliqICMS();
  }
}

// ---- withheld-tax reset

void TDadosScriptLancProduto::SetScriptAtualizaValoresImpostosSubs() {
  if (!FZerarIMPSP || !FSLSql || !FListaSqlTroca) return;
  const TTabelas t = Tabelas();
  const std::string wTabela = FTipoLan == tltEntradas ? "OKA_EMP_TMOVENTIMPRETSP" : "OKA_EMP_TMOVSAIIMPRETSP";
  TStringListSQL& s = *FSLSql;
  s.Clear();
  s.Add(" UPDATE " + wTabela + " I ");
  s.Add(" SET BDIMPSUBSTITUTO = 0, BDIMPSUBSTITUIDO = 0 ");
  s.Add(" WHERE Exists (");
  s.Add("   SELECT FIRST 1 LAN.BDCHAVE ");
  s.Add("   FROM (" + GetSQLConsultaFiltrada() + ") LAN");
  s.Add("   JOIN " + t.Itens + " ITENS ON (ITENS.BDCODEMP = LAN.BDCODEMP AND ITENS.BDCHAVE = LAN.BDCHAVE)");
  if (FFiltro->FMovPro.PossuiFiltro())
    s.Add("   JOIN " + t.Produtos +
          " PRO ON (PRO.BDCODEMP = ITENS.BDCODEMP AND PRO.BDCHAVE = ITENS.BDCHAVE AND PRO.BDORDEM = ITENS.BDORDEM)");
  std::string w = "  WHERE  (I.BDCODEMP = ITENS.BDCODEMP AND I.BDCHAVE = ITENS.BDCHAVE AND I.BDORDEM = ITENS.BDORDEM)";
  if (FFiltro->PossuiFiltro()) w += " AND" + FFiltro->getWhere().Texto();
  s.Add(w + ")");
  AdicionaScript();
}

}  // namespace escrita
