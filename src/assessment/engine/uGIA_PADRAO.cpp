#include "assessment/engine/uGIA_PADRAO.h"

#include <cstdio>
#include <tuple>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uGIA_PADRAO_ {

// The states whose missing accounts a SPED posting does not report.
bool EstadoSpedSemErro(const std::string& prSigla) {
  static const char* const cEstados[] = {"AC", "AP", "AM", "BA", "CE", "ES", "MA", "MG", "PA", "PI",
                                         "PR", "RJ", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
  for (const char* e : cEstados)
    if (prSigla == e) return true;
  return false;
}

// The nature code as 9.999-999.
std::string MascaraNatureza(const std::string& prNatureza) {
  std::string w;
  for (char c : prNatureza)
    if (c >= '0' && c <= '9') w += c;
  if (w.empty()) return "";
  while (w.size() < 7) w += '0';
  w = w.substr(0, 7);
  return w.substr(0, 1) + "." + w.substr(1, 3) + "-" + w.substr(4, 3);
}

}  // namespace uGIA_PADRAO_

// ---- header

bool TGIA_PADRAOMGR::Inicializa() {
  TGIA_PADRAO::Inicializa();
  FDEBITO = FCREDITO = FCOMPENSACAO = FDIFALIQ = FICMSST = FOUTROSCREDITOS = FOUTROSDEBITOS = FESTORNOCREDITOS =
      Currency();
  FFUMDES = FFUMDESDEV = FFUMDESCOMP = FFUNSOC = FFUNSOCDEV = FFUNSOCCOMP = Currency();
  FTotalCreditosGia = FTotalDebitosGia = Currency();
  FCFOP.clear();
  FCondicao.clear();
  FComplementoInconsitencia.clear();
  FtabelaOnline.clear();
  FArrayComp.clear();
  FDaoTipoInt = TTipoIntImp{};
  FCodPlaPadrao = FCodHistPlano = 0;
  return true;
}

void TGIA_PADRAOMGR::SetCriaParser() {
  if (FParser) delete FParser;
  FParser = new TParserYK(this);
}

bool TGIA_PADRAOMGR::ExisteRegistro() { return false; }

std::string TGIA_PADRAOMGR::SelectVazio() {
  TTextoSQL w("select * from ");
  w.Identificador(GetTableNamePhysicist()) << " where bdcodemp is null";
  return w.Texto();
}

void TGIA_PADRAOMGR::Gravar() {
  if (!Active()) CommandText(SelectVazio());
  if (ExisteRegistro())
    Edit();
  else
    Append();
  SetCODEMP(FEmpAtu);
  SetCODPERIODO(FPerApu + 1);
  SetREFERENCIA(FRefAtu);
}

// ---- posting of assessed values

TTipoConfigTituloOnline TGIA_PADRAOMGR::GetTipoConfigTituloOnline(TipoLanOnline prTipoLanOnline) {
  if (prTipoLanOnline == TipoLanNatureza(ttoLan)) return tcoNaturezas;
  switch (prTipoLanOnline) {
    case ttoApuICMSEntradas:
    case ttoApuICMSSaidas:
    case ttoApuICMSCompensacao:
    case ttoApuICMSST:
    case ttoFUMDES:
    case ttoFUMDESDEV:
    case ttoFUMDESCOMP:
    case ttoFUNSOC:
    case ttoFUNSOCDEV:
    case ttoFUNSOCCOMP:
      return tcoAPUICMS;
    case ttoApuCOFINSDebito:
    case ttoApuCOFINSCredito:
    case ttoApuCOFINSCompensacao:
      return tcoAPUCOFINS;
    case ttoApuPISDebito:
    case ttoApuPISCredito:
    case ttoApuPISCompensacao:
      return tcoAPUPIS;
    case ttoApuIPIEntrada:
    case ttoApuIPISaida:
    case ttoApuIPICompensacao:
    case ttoApuIPITotalCFOP:
    case ttoApuIPITotCFOPCompensacao:
    case ttoApuIPIOUTDEB:
    case ttoApuIPIESTORNODEB:
    case ttoApuIPIOUTCRED:
    case ttoApuIPIESTORNOCRED:
      return tcoAPUIPI;
    case ttoApuIRLP_IR_SOBREVENDAS:
    case ttoApuIRLP_IR_COMPENSADO:
    case ttoApuIRLP_IR_SALDOCREDOR:
    case ttoApuIRLP_CSLL_SOBREVENDAS:
    case ttoApuIRLP_CSLL_RETIDA:
    case ttoApuIRLP_CSLL_SALDOCREDOR:
      return tcoAPUIRLP;
    case ttoApuCIAPVlrICMS:
    case ttoApuCIAPOutrosCred:
    case ttoApuCIAPCredICMS:
      return tcoAPUCIAP;
    case ttoApuGIASTDebito:
    case ttoApuGIASTCredito:
    case ttoApuGIASTCompensacao:
    case ttoApuGIASTRessarcimento:
    case ttoApuGIASTRepasse:
      return tcoAPUGIAST;
    default:
      return tcoNenhum;
  }
}

TConf_Online_Lista TGIA_PADRAOMGR::GetContas(const std::string& prform, TipoLanOnline prTipoLanOnline,
                                             bool prPegarContas, TDateTime prDataLancamento, bool prInconsistencias,
                                             bool prIsSped, const std::string& prSiglaUF) {
  if (!prPegarContas || !GetContabilizacao()) return TConf_Online_Lista{};
  TContabilizacaoMGR& c = *GetContabilizacao();
  const int wPlano = GetPlanoOnline() > 0 ? GetPlanoOnline() : c.GetPlanoCarregado();
  TConf_Online_Lista w =
      c.GetContasFormula(wPlano, prform, prDataLancamento, GetTipoConfigTituloOnline(prTipoLanOnline));
  if (w.wDebitoProv > 0 || w.wCreditoProv > 0 || !prInconsistencias) return w;
  if (prIsSped && uGIA_PADRAO_::EstadoSpedSemErro(prSiglaUF)) return w;
  if (FInconsistencia)
    FInconsistencia->Add_Erro_Contabil(TContabilizacaoMGR::GetTextoContaNaoConfigurada(prTipoLanOnline) + " (" +
                                           prform + ")" + FComplementoInconsitencia,
                                       wPlano, w.wClassifBusca);
  c.SetRollBackExecucao(true);
  c.LimpaInsert_Adicional();
  return w;
}

void TGIA_PADRAOMGR::GetCarregaPlanoDeContabilizacao(const std::vector<std::string>& prClassificacoes, bool prCarregar,
                                                     bool prForcar, bool /*prFlagConfiguracao*/) {
  if (!prCarregar || !GetContabilizacao()) return;
  TContabilizacaoMGR& c = *GetContabilizacao();
  if (!prForcar && c.GetPlanoCarregado() == GetPlanoOnline()) return;
  c.CarregaPlanoContabilizacao(GetPlanoOnline(), prClassificacoes, FRefAtu);
}

void TGIA_PADRAOMGR::PreencheComplementoHistorico() {
  FArrayComp.clear();
  char w[16];
  std::snprintf(w, sizeof w, "%02d/%04d", FRefAtu % 100, FRefAtu / 100);
  FArrayComp.emplace_back("*REF", w);
}

TDateTime TGIA_PADRAOMGR::GetDataLancamentoContabil() {
  int wRef = FRefAtu;
  if (GetRollBackExecucao()) wRef = FRefFim > 0 ? FRefFim : (FRefIni > 0 ? FRefIni : FRefAtu);
  if (wRef <= 0) return TDateTime();
  return TDateTime(static_cast<double>(static_cast<int>(EndOfTheMonth(EncodeDate(wRef / 100, wRef % 100, 1)).Value)));
}

std::string TGIA_PADRAOMGR::GetInsertLanTabIntermediariaOnline() {
  if (FtabelaOnline.empty()) return "";
  TTextoSQL w("Insert into ");
  w.Identificador(FtabelaOnline) << "(BDCODEMP,BDCHAVE,BDCODPERIODO,BDREFERENCIA,BDCODEMPNAB) values (" << FEmpAtu
                                 << ",<GetChave>," << (FPerApu + 1) << "," << FRefAtu << "," << FEmpAtu << ");";
  return w.Texto();
}

void TGIA_PADRAOMGR::AddLanc(const TConf_Online_Lista& prContas, Currency prValor, TipoLanOnline /*prTipoLanOnline*/,
                             TTipoHistVinc /*prCompHistVinc*/, TDAOFactory* prDAOGIA, const std::string& prCompHist) {
  if (!GetContabilizacao() || GetRollBackExecucao()) return;
  if (prValor.Raw() <= 0 || (prContas.wDebitoProv <= 0 && prContas.wCreditoProv <= 0)) return;
  PreencheComplementoHistorico();
  if (prDAOGIA) {
    if (TField* f = prDAOGIA->FindField("BDCODNAT"); f && !f->IsNull())
      FArrayComp.emplace_back("*CFOP", uGIA_PADRAO_::MascaraNatureza(f->AsString()));
  }
  if (!FCFOP.empty()) FArrayComp.emplace_back("*CFOP", uGIA_PADRAO_::MascaraNatureza(FCFOP));
  if (!FCondicao.empty()) FArrayComp.emplace_back("*CONDICAO", FCondicao);
  if (!FSiglaUF.empty()) FArrayComp.emplace_back("*SIGLAUF", FSiglaUF);
  const std::string wPadrao = prCompHist.empty() ? "Valor de ICMS CFOP: *CFOP - Ref: *REF" : prCompHist;
  const std::string wModelo = prContas.wCompHistProv.empty() ? wPadrao : prContas.wCompHistProv;
  TLancamentoOnline L;
  L.Empresa = FEmpAtu;
  L.Debito = prContas.wDebitoProv;
  L.Credito = prContas.wCreditoProv;
  L.CodPlaPadrao = FCodPlaPadrao;
  L.CodHist = prContas.wPlanoHist > 0 ? prContas.wPlanoHist : FCodHistPlano;
  L.Historico = prContas.wHistoricoProv;
  L.Complemento = GetComplementoHistorico(FArrayComp, wModelo);
  L.Data = GetDataLancamentoContabil();
  L.Valor = prValor;
  const std::string wClasse = UpperCase(ClassName());
  if (wClasse == "TOKA_EMP_TICMSSPEDGERMGR" || wClasse == "TOKA_EMP_TDIMESCGERMGR" ||
      wClasse == "TOKA_EMP_TGIASTGERMGR")
    L.Transacao = std::to_string(FEmpAtu) + "." + std::to_string(FRefAtu);
  L.ClassifBusca = prContas.wClassifBusca;
  L.PlanoOnline = GetPlanoOnline();
  L.ChaveConfig = prContas.wChave;
  GetContabilizacao()->AddLancamento(L, GetInsertLanTabIntermediariaOnline());
}

void TGIA_PADRAOMGR::GetSqlRetNumItemOnline(int prNumItemOnline, const std::string& prTipoApu,
                                            TTipoConfigTituloOnline prTpApu, const std::string& prFieldConf,
                                            const std::string& prFieldQuadro) {
  if (!FdaoGetItem) FdaoGetItem = TSQLMGR::CreateMgr(this);
  const std::string wEsquema = prTpApu == tcoAPUICMS ? "ESTADOS" : "BASE";
  const std::string wTipo = UpperCase(prTipoApu);
  const std::string wForm = "OKA_" + wEsquema + "_TCONF" + wTipo + "FORM";
  const std::string wQuadro = "OKA_" + wEsquema + "_TCONF" + wTipo + "Q";
  TTextoSQL w("select F.");
  std::string wCampoConfForm, wCampoConfCab;
  if (StartsText("GIA", wTipo)) {
    w << "BDNUMCAMPO, Q.";
    w.Identificador(prFieldQuadro) << ", Q.bdclassificacao, F.bdcoditemonline from ";
    w.Identificador(wForm) << " F join ";
    w.Identificador(wQuadro) << " Q on (F.BDCODQUADRO = Q.";
    w.Identificador(prFieldQuadro) << ")";
    wCampoConfForm = wCampoConfCab = prFieldConf;
  } else {
    w.Identificador("BDNUMCAMPO" + wTipo) << ", Q.";
    w.Identificador("BDCODQ" + wTipo) << ", Q.bdclassificacao, F.bdcoditemonline from ";
    w.Identificador(wForm) << " F join ";
    w.Identificador(wQuadro) << " Q on (F.";
    w.Identificador("BDCODQ" + wTipo) << " = Q.";
    w.Identificador("BDCODQ" + wTipo) << ")";
    if (wTipo == "DIME") {
      wCampoConfForm = prFieldConf + "DIMESC";
      wCampoConfCab = prFieldConf;
    } else {
      wCampoConfForm = wCampoConfCab = prFieldConf + wTipo;
    }
  }
  w << " where ";
  if (prNumItemOnline <= 0)
    w << "F.bdcoditemonline is not null";
  else
    w << "F.bdcoditemonline = " << prNumItemOnline;
  // The configuration of the header's column, when it has one.
  TField* c = FindField(wCampoConfCab);
  const int wConf = c && !c->IsNull() ? c->AsInteger() : FConfAtu;
  if (wConf != 0) {
    w << " and F.";
    w.Identificador(wCampoConfForm) << " = " << wConf;
  }
  FdaoGetItem->CommandText(w.Texto());
}

void TGIA_PADRAOMGR::SetVerificacaoVinculoTotalizacao(const std::string& prTipoApu, TTipoConfigTituloOnline prTpApu) {
  GetSqlRetNumItemOnline(0, prTipoApu, prTpApu, "BDCODCONF", "BDCODQUADRO");
}

void TGIA_PADRAOMGR::CompletaVerificacaoVinculoTotalizacao() {
  delete FdaoGetItem;
  FdaoGetItem = nullptr;
}

void TGIA_PADRAOMGR::CarregaTiposIntegracao() {
  FDaoTipoInt = TContabilizacaoMGR::LeTipoIntImp(Conexao(), FEmpAtu, FRefAtu);
  std::tie(FCodPlaPadrao, FCodHistPlano) = TContabilizacaoMGR::LePlanosEmpresa(Conexao(), FEmpAtu, FRefAtu);
}

bool TGIA_PADRAOMGR::GetTotalPelaApuracao(const std::string& prTipoInt) {
  const std::string t = UpperCase(prTipoInt);
  if (t == "BDTIPOINTIR") return FDaoTipoInt.FTIPOINTIR == 0;
  if (t == "BDTIPOINTICMS") return FDaoTipoInt.FTIPOINTICMS == 1 || FDaoTipoInt.FTIPOINTICMS == 4;
  if (t == "BDTIPOINTIPI") return FDaoTipoInt.FTIPOINTIPI == 1 || FDaoTipoInt.FTIPOINTIPI == 4;
  if (t == "BDTIPOINTPIS") return FDaoTipoInt.FTIPOINTPIS == 1;
  if (t == "BDTIPOINTCOFINS") return FDaoTipoInt.FTIPOINTCOFINS == 1;
  return false;
}

// ---- helpers of the federal worksheets

std::string TGIA_PADRAOMGR::GetFormulaApuImp(const std::string& prNome, const std::string& prTipoApu) {
  TField* c = FindField("BDCODCONF" + UpperCase(prTipoApu));
  const int wConf = c && !c->IsNull() ? c->AsInteger() : FConfAtu;
  return prNome + "(" + std::to_string(wConf) + ")";
}

int TGIA_PADRAOMGR::GetConfiguracaoCadastroEmpresa(int prEmpresa) {
  if (FConfiguracao > 0 || FCampoConfCadEmp.empty()) return FConfiguracao;
  TTextoSQL w("select ");
  w.Identificador(FCampoConfCadEmp) << " from TEMPRESAS where BDCODEMP = " << prEmpresa;
  const Variant v = Conexao().ValorSQL(w.Texto());
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

double TGIA_PADRAOMGR::GetSomaCamposItem(int prNumItemOnline, const std::string& prTipoApu,
                                         TDAOFactory& prResultado) {
  const std::string wTipo = UpperCase(prTipoApu);
  GetSqlRetNumItemOnline(prNumItemOnline, wTipo, tcoNenhum, "BDCODCONF", "BDCODQUADRO");
  double wSoma = 0.0;
  if (!prResultado.Active()) return wSoma;
  for (FdaoGetItem->First(); !FdaoGetItem->Eof(); FdaoGetItem->Next()) {
    if (prResultado.SearchKey("BDCODPERIODO;BDCODEMP;BDREFERENCIA;BDNUMCAMPO;BDCODQ" + wTipo,
                              {Variant(FPerApu + 1), Variant(FEmpAtu), Variant(FRefAtu),
                               Variant(FdaoGetItem->CampoInteiro("BDNUMCAMPO" + wTipo)),
                               Variant(FdaoGetItem->CampoInteiro("BDCODQ" + wTipo))}))
      wSoma += prResultado.FN("BDVALOR").AsFloat();
  }
  return wSoma;
}

std::vector<std::string> TGIA_PADRAOMGR::GetScriptDeleteVinculosPeriodo(TDateTime prDataInicial, TDateTime prDataFinal,
                                                                        int prEmpresa) {
  if (FtabelaOnline.empty()) return {};
  TTextoSQL w("delete from ");
  w.Identificador(FtabelaOnline) << " where bdcodemp = " << prEmpresa
                                 << " and BDREFERENCIA >= " << DateToRef(prDataInicial);
  if (!prDataFinal.IsEmpty() && prDataFinal.Value > 0)
    w << " and BDREFERENCIA <= " << DateToRef(prDataFinal);
  return {w.Texto()};
}

void TGIA_PADRAOMGR::ReContabilizaCabecalhos(TDateTime prDataIni, TDateTime prDataFim, int prPlanoNovo, int prEmpresa,
                                             TDAOFactory& prResultado, const std::function<void()>& prContabiliza) {
  TTextoSQL w("select BDCODPERIODO, BDCODEMP, BDREFERENCIA from ");
  w.Identificador(GetTableNamePhysicist()) << " where BDCODEMP = " << prEmpresa
                                           << " and BDREFERENCIA >= " << DateToRef(prDataIni);
  if (!prDataFim.IsEmpty() && prDataFim.Value > 0)
    w << " and BDREFERENCIA <= " << DateToRef(prDataFim);
  w << " group by BDCODPERIODO, BDCODEMP, BDREFERENCIA order by BDREFERENCIA, BDCODPERIODO";
  for (const auto& l : Conexao().ConsultaSQL(w.Texto())) {
    FPerApu = static_cast<int>(l[0].AsInt64Def()) - 1;
    FEmpAtu = static_cast<int>(l[1].AsInt64Def());
    FRefAtu = static_cast<int>(l[2].AsInt64Def());
    CarregaTiposIntegracao();
    FDaoTipoInt.FCODPLANOONLINE = prPlanoNovo;
    SetCompentencia(FRefAtu);
    prResultado.SetCompentencia(FRefAtu);
    auto wChave = [&](TTextoSQL& t, const std::string& prTabela) {
      t.Identificador(prTabela) << " where BDCODEMP = " << FEmpAtu << " and BDCODPERIODO = " << (FPerApu + 1)
                                << " and BDREFERENCIA = " << FRefAtu;
    };
    TTextoSQL h("select * from ");
    wChave(h, GetTableNamePhysicist());
    CommandText(h.Texto());
    const Variant c = FieldCount() > 0 && FindField(FCampoConfiguracao) ? FN(FCampoConfiguracao).AsVariant() : Variant();
    FConfAtu = c.IsNull() ? 0 : static_cast<int>(c.AsInt64Def());
    TTextoSQL r("select * from ");
    wChave(r, prResultado.GetTableNamePhysicist());
    prResultado.CommandText(r.Texto());
    prContabiliza();
  }
}

// ---- result rows

bool TGIAGERADA_REG_PADRAOMGR::Inicializa() {
  TGIAGERADA_REG_PADRAO::Inicializa();
  FCreditoPresumido = false;
  return true;
}

void TGIAGERADA_REG_PADRAOMGR::CopiaEstado(const TApuracao_Padrao_MGR& prCabecalho, int prNumCampo, double prValCampo) {
  FEmpAtu = prCabecalho.GetEmpAtu();
  FRefAtu = prCabecalho.GetRefAtu();
  FConfAtu = prCabecalho.GetConfAtu();
  FPerApu = prCabecalho.GetPerApu();
  FParser = prCabecalho.GetParser();
  FNumCampo = prNumCampo;
  FValCampo = prValCampo;
}

void TGIAGERADA_REG_PADRAOMGR::Gravar() {
  TGIA_PADRAOMGR::Gravar();
  SetNUMCAMPO(FNumCampo);
  SetVALOR(Currency(FValCampo));
}

std::string TGIAGERADA_REG_PADRAOMGR::GetFormulasCompletaCalculo(int /*prConfiguracao*/) { return ""; }
std::string TGIAGERADA_REG_PADRAOMGR::GetFormulasCompletaCalculo(int prConfiguracao, int /*prReferencia*/) {
  return GetFormulasCompletaCalculo(prConfiguracao);
}

void TGIAGERADA_REG_PADRAOMGR::SetCarregaFormulasCompletaCalculo(TParserFormulaKVT*& prParser, int prConfiguracao,
                                                                 bool prTrocarFormulas, int prReferencia) {
  SetNomeCampoTabela();
  const std::string wSQL = prReferencia != 0 ? GetFormulasCompletaCalculo(prConfiguracao, prReferencia)
                                             : GetFormulasCompletaCalculo(prConfiguracao);
  if (!wSQL.empty()) prParser->FDAOFormulasSec->CommandText(wSQL);
  if (FCampoFormula.empty()) DlgWarOk("Falta informar o metodo SetNomeCampoTabela com suas propriedades !");
  if (prTrocarFormulas)
    prParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
}

bool TOKA_EMP_TDIMEGERQPADRAO::Inicializa() {
  TGIAGERADA_REG_PADRAOMGR::Inicializa();
  FCODQDIME = 0;
  return true;
}

}  // namespace escrita
