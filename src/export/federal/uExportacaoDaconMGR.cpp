#include "export/federal/uExportacaoDaconMGR.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "core/uUtil_YK.h"
#include "export/federal/uOKA_EMP_TDACONGERDBMGR.h"
#include "export/federal/uOKA_INT_TDACONDBMGR.h"
#include "export/federal/uRegistrosDctf.h"
#include "platform/enlace/SalvarArquivo.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/CodigoNovoImportacao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContadorMGR.h"
#include "platform/kvt/dao/LOGRADOUROMGR.h"
#include "platform/kvt/dao/SociosMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacaoDaconMGR_ {


std::string BrancosDc(size_t n) { return std::string(n, ' '); }
std::string ZerosDc(size_t n) { return std::string(n, '0'); }
// Pads on the right with "0" to prLargura.
std::string CompletaZerosDc(const std::string& prLinha, size_t prLargura) {
  return prLinha.size() >= prLargura ? prLinha : prLinha + ZerosDc(prLargura - prLinha.size());
}
std::string SoDigitosDc(const std::string& v) {
  std::string w;
  for (char c : v)
    if (c >= '0' && c <= '9') w += c;
  return w;
}
// A phone: its digits, 8 characters (the last 8 digits of a longer number, blank-padded when shorter).
std::string FoneDc(const std::string& v) { return dctf::Fone(v, 8); }
std::string DataDc(TDateTime d) { return d.IsEmpty() ? ZerosDc(8) : dctf::DataAMD(d); }
std::string MesDc(int prRef) { return dctf::Numero(prRef % 100, 2); }
int InteiroDc(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64()); }
std::string TextoDeDc(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }
Currency MoedaDeDc(const Variant& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }
int ProximaRefDc(int r) { return r % 100 == 12 ? (r / 100 + 1) * 100 + 1 : r + 1; }
int RefDeDc(TDateTime d) { return YearOf(d) * 100 + MonthOf(d); }
const char* SitEspecialDc(int v) {
  switch (v) {
    case 0: return "NORMAL";
    case 1: return "EXTINCAO";
    case 2: return "FUSAO";
    case 3: return "INCORPORADA";
    case 4: return "INCORPORADORA";
    case 5: return "CISAOTOTAL";
    default: return "CISAOPARCIAL";
  }
}
std::string Para01Dc(bool b) { return b ? "1" : "0"; }
std::string Para12Dc(bool b) { return b ? "1" : "2"; }

// prColuna " in (" the companies ")".
TTextoSQL EmDc(const TTextoSQL& prColuna, const std::vector<int>& prEmpresas) {
  TTextoSQL w;
  w << prColuna << " in (";
  for (size_t i = 0; i < prEmpresas.size(); ++i) {
    if (i) w << ", ";
    w << prEmpresas[i];
  }
  w << ")";
  return w;
}
// Columns of the company query.
enum : size_t {
  cEmp, cNome, cNatJur, cLogr, cEnd, cNum, cCompl, cBai, cCep, cDdd, cFone, cDddFax, cFax, cEmail, cCont, cCnpj,
  cCidade, cUF, cConf
};

}  // namespace uExportacaoDaconMGR_

using namespace uExportacaoDaconMGR_;

TExportacaoDaconMGR::~TExportacaoDaconMGR() = default;

TExportacaoDaconMGR* TExportacaoDaconMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDaconMGR>(prOwner, "dmYKEmpresaConsulta", "TBOKA_INT_TDACON", "OKA_INT_TDACON", 0, tpTable,
                                      "");
}

bool TExportacaoDaconMGR::Inicializa() {
  TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  FRetificadora = nullptr;
  FDadosTela = nullptr;
  FArquivosGravados.clear();
  FArquivosComErro.clear();
  FIgnoradas.clear();
  FAvisos.clear();
  FFalha.clear();
  FCancelado = false;
  FExportadas = 0;
  return true;
}

int TExportacaoDaconMGR::GetREGIMEAPU(int prTipoConf) {
  switch (prTipoConf) {
    case 0: return 3;
    case 1: return 1;
    case 2: return 2;
    case 3: return 1;
    case 4: return 2;
    default: return 0;
  }
}

int TExportacaoDaconMGR::GetAPUCRED(int prTipoConf) {
  switch (prTipoConf) {
    case 1:
    case 2: return 2;
    case 3:
    case 4: return 1;
    default: return 0;
  }
}

std::string TExportacaoDaconMGR::Valor(Currency prValor) {
  return dctf::Numero(SoDigitosDc((prValor < Currency() ? -prValor : prValor).ToFixed(2, ',')), 14);
}

// An amount of a ficha; a negative one is written without its sign and told.
std::string TExportacaoDaconMGR::Montante(Currency prValor, const std::string& prFicha) {
  if (prValor < Currency())
    FAvisos.push_back("Empresa " + IntToStr(FCodEmp) + ", " + MesDc(RefAtu) + "/" + IntToStr(RefAtu / 100) + ": valor negativo (" +
                      prValor.ToFixed(2, ',') + ") na ficha " + prFicha + " gravado sem sinal.");
  return Valor(prValor);
}

void TExportacaoDaconMGR::CarregaValores(const std::vector<int>& prEmpresas, int prRefIni, int prRefFim) {
  TConexaoBanco& c = TConexaoBanco::Atual();
  FValores.clear();
  F1424.clear();
  F1323.clear();
  // The value rows with their item and the quadro's classification, at the company's configuration
  // in force at the period's end.
  SetCompentencia(prRefFim);
  TTextoSQL v("select T.BDCODEMP, T.BDREFERENCIA, T.BDCODPERIODO, T.BDNUMCAMPO, T.BDCODQDACON, T.BDVALOR, T.BDVALOR2, "
              "T.BDVALOR3, F.BDNUMITEM, Q.BDCLASSIFICACAO, T.BDCODREC, T.BDCNPJ from VW_OKA_EMP_TDACONGERUNION T left "
              "join VW_OKA_BASE_TEMPPARGER P on (P.BDCODEMP = T.BDCODEMP) left join OKA_BASE_TCONFDACONQ Q on "
              "(Q.BDCODQDACON = T.BDCODQDACON) left join OKA_BASE_TCONFDACONFORM F on (F.BDCODCONFDACON = "
              "P.BDCODCONFDACON and F.BDCODQDACON = T.BDCODQDACON and F.BDNUMCAMPODACON = T.BDNUMCAMPO) where (");
  v << EmDc(TTextoSQL("T.BDCODEMP"), prEmpresas) << ") and T.BDREFERENCIA between " << prRefIni
    << " and " << prRefFim
    << " and (Q.BDCLASSIFICACAO is distinct from '30' or T.BDCODREC is not null) order by T.BDCODEMP, "
       "T.BDREFERENCIA desc, T.BDCODQDACON, T.BDCODREC, T.BDCNPJ, T.BDCODPERIODO, T.BDNUMCAMPO";
  for (const auto& r : c.ConsultaSQL(v.Texto())) {
    TLinhaValor l;
    l.Periodo = InteiroDc(r[2]);
    l.Campo = InteiroDc(r[3]);
    l.Quadro = InteiroDc(r[4]);
    l.V1 = MoedaDeDc(r[5]);
    l.V2 = MoedaDeDc(r[6]);
    l.V3 = MoedaDeDc(r[7]);
    l.Item = InteiroDc(r[8]);
    l.TemCodRec = !r[10].IsNull();
    l.CodRec = TextoDeDc(r[10]);
    l.CNPJ = TextoDeDc(r[11]);
    FValores[{InteiroDc(r[0]), InteiroDc(r[1])}][Trim(TextoDeDc(r[9]))].push_back(std::move(l));
  }
  // Fichas 13-A and 23-A: one line per credit type.
  TTextoSQL f("select F.BDCODEMP, F.BDREFERENCIA, Q.BDCLASSIFICACAO, F.BDTIPOCREDITO, F.BDNUMCAMPO, F.BDVALOR from "
              "OKA_EMP_TDACONGERF1323 F join OKA_BASE_TCONFDACONQ Q on (Q.BDCODQDACON = F.BDCODQDACON) where (");
  f << EmDc(TTextoSQL("F.BDCODEMP"), prEmpresas) << ") and F.BDREFERENCIA between " << prRefIni
    << " and " << prRefFim << " order by F.BDCODEMP, F.BDREFERENCIA, Q.BDCLASSIFICACAO, F.BDTIPOCREDITO, F.BDNUMCAMPO";
  for (const auto& r : c.ConsultaSQL(f.Texto()))
    F1323[{InteiroDc(r[0]), InteiroDc(r[1])}].push_back({Trim(TextoDeDc(r[2])), InteiroDc(r[3]), InteiroDc(r[4]), MoedaDeDc(r[5])});
  // Fichas 14 and 24 by credit type, through their manager.
  TComponent wDono(nullptr);
  auto* w1424 = TOKA_EMP_TDACONGERREGF1424MGR::CreateMgr(&wDono, false);
  TTextoSQL g;
  g << EmDc(TTextoSQL("tFicha.BDCODEMP"), prEmpresas) << " and (tficha.BDREFERENCIA >= " << prRefIni
    << " and tficha.bdreferencia <= " << prRefFim << ")";
  w1424->GetValoresExportacaoDacon(g);
  for (w1424->First(); !w1424->Eof(); w1424->Next())
    F1424[{w1424->CampoInteiro("BDCODEMP"), w1424->CampoInteiro("BDREFERENCIA")}].push_back(
        {Trim(w1424->CampoTexto("BDCLASSIFICACAO")), w1424->CampoInteiro("BDCODTIPOCRE"),
         w1424->CampoInteiro("BDNUMITEM"), w1424->FieldByName("BDVALOR").AsCurrency()});
}

void TExportacaoDaconMGR::Execute() {
  FArquivosGravados.clear();
  FArquivosComErro.clear();
  FIgnoradas.clear();
  FAvisos.clear();
  FFalha.clear();
  FCancelado = false;
  FExportadas = 0;
  if (!GetCodEmp() || !GetDataIni() || !GetDataFim()) return;
  if (!FLogradouro) {
    FLogradouro = TLOGRADOUROMGR::CreateMgr(this);
    FLogradouro->Select_ComboBoxLogradouro();
  }
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, tspDoubleProgressCancel));
  struct TFimStatus {
    TfrStatusProcesso* S;
    ~TFimStatus() { S->Finalize(); }
  } wFimStatus{wStatus.get()};
  wStatus->setProcessCaption("Exportando Dacon, aguarde...");
  TComponent wDono(nullptr);
  try {
    FIni = GetDataIni()->GetData();
    FFim = GetDataFim()->GetData();
    FRetifica = FRetificadora && FRetificadora->Checked();
    const int wRefIni = RefDeDc(FIni), wRefFim = RefDeDc(FFim);
    std::vector<int> wEmpresas = GetCodEmp()->GetListaSelecionados();
    if (wEmpresas.empty() && GetCodEmp()->GetCodigo() > 0) wEmpresas.push_back(GetCodEmp()->GetCodigo());
    std::sort(wEmpresas.begin(), wEmpresas.end());
    wEmpresas.erase(std::unique(wEmpresas.begin(), wEmpresas.end()), wEmpresas.end());
    if (wEmpresas.empty()) return;
    TConexaoBanco& c = TConexaoBanco::Atual();
    FTiposConf.clear();
    for (const auto& r : c.ConsultaSQL("select BDCODCONFDACON, BDTIPOCONFDACON from OKA_BASE_TCONFDACON"))
      FTiposConf[InteiroDc(r[0])] = InteiroDc(r[1]);
    FSocios = TSociosMGR::CreateMgr(&wDono);
    FSocios->GetSelectTodosSociosResponsaveis(EmDc(TTextoSQL("s.BDCODEMP"), wEmpresas), TTextoSQL(), false, 0);
    FContadores = TContadorMGR::CreateMgr(&wDono);
    FContadores->SelectConsulta();
    FParametros = TOKA_INT_TDACONMGR::CreateMgr(&wDono, false);
    FParametros->getDadosExportacao(0);
    // The companies with their registration and their configuration at the period's start.
    SetCompentencia(wRefIni);
    TTextoSQL e("select E.BDCODEMP, E.BDNOMEMP, E.BDCODNATJUR, E.BDLOGREMP, E.BDENDEMP, E.BDNUMEMP, E.BDCOMPLEMP, "
                "E.BDBAIEMP, E.BDCEPEMP, E.BDDDDEMP, E.BDFONEEMP, E.BDDDDFAXEMP, E.BDFAXEMP, E.BDEMAILEMP, E.BDCODCONTYK, "
                "T.BDCNPJEMP, C.BDNOMCID, U.BDSIGLAUF, P.BDCODCONFDACON from VW_TEMPRESAS_REF_ATUAL E left join TEMPRESAS "
                "T on (T.BDCODEMP = E.BDCODEMP) left join TCIDADE C on (C.BDCODCID = E.BDCODCID) left join TUF U on "
                "(U.BDCODUF = C.BDCODUF) left join VW_OKA_BASE_TEMPPARGER P on (P.BDCODEMP = E.BDCODEMP) where ");
    e << EmDc(TTextoSQL("E.BDCODEMP"), wEmpresas) << " order by E.BDCODEMP";
    const auto wCadastros = c.ConsultaSQL(e.Texto());
    wStatus->setPrimaryStatusLabel("Carrega empresa(s) e periodo(s), aguarde...");
    CarregaValores(wEmpresas, wRefIni, wRefFim);
    wStatus->setPrimaryMaxProgress(static_cast<int>(wCadastros.size()));
    int wPos = 0;
    for (const auto& r : wCadastros) {
      if (wStatus->getCancel() || wStatus->getFinalized()) {
        FCancelado = true;
        break;
      }
      wStatus->setPrimaryStatusLabel("Exportando empresa: " + IntToStr(InteiroDc(r[cEmp])) + "-" +
                                     Trim(dctf::Texto(TextoDeDc(r[cNome]), 30)));
      ExportaEmpresa(r, wRefIni, wRefFim);
      wStatus->setPrimaryStatusProgress(++wPos);
    }
  } catch (const std::exception& x) {
    FFalha = std::string("Ocorreu um erro ao exportar o arquivo!") + "\r" + "Erro: " + x.what();
  }
  FSocios = nullptr;
  FContadores = nullptr;
  FParametros = nullptr;
  FValores.clear();
  F1424.clear();
  F1323.clear();
  if (!FFalha.empty()) {
    DlgInfOk(FFalha);
    return;
  }
  if (!FCancelado && FArquivosComErro.empty() && !FArquivosGravados.empty())
    DlgInfOk("Arquivo(s) exportado(s) com sucesso!");
}

void TExportacaoDaconMGR::ExportaEmpresa(const std::vector<Variant>& prEmpresa, int prRefIni, int prRefFim) {
  FCodEmp = InteiroDc(prEmpresa[cEmp]);
  const int wConf = InteiroDc(prEmpresa[cConf]);
  if (wConf == 0) {
    FIgnoradas.push_back("Empresa " + IntToStr(FCodEmp) + ": sem configuração da DACON nos parâmetros gerais.");
    return;
  }
  const auto wTipo = FTiposConf.find(wConf);
  if (wTipo == FTiposConf.end()) {
    FIgnoradas.push_back("Empresa " + IntToStr(FCodEmp) + ": configuração da DACON " + IntToStr(wConf) +
                         " não cadastrada.");
    return;
  }
  FTipoConf = wTipo->second;
  FCNPJ = dctf::Numero(SoDigitosDc(TextoDeDc(prEmpresa[cCnpj])), 14);
  FNome = TextoDeDc(prEmpresa[cNome]);
  TDadosDaconExp wDados;
  LoadFicha1(FCodEmp, prRefFim, wDados);
  for (RefAtu = prRefIni; RefAtu <= prRefFim; RefAtu = ProximaRefDc(RefAtu)) {
    std::vector<std::string> wLinhas;
    wLinhas.push_back(GetHeader(prEmpresa));
    wLinhas.push_back(GetFicha01(wDados));
    wLinhas.push_back(GetFicha02(prEmpresa));
    wLinhas.push_back(GetFicha03(FCodEmp, InteiroDc(prEmpresa[cCont])));
    VerificaFichasExportacao(wLinhas);
    wLinhas.push_back("T9" + dctf::Numero(static_cast<long long>(wLinhas.size() - 1), 3) + BrancosDc(228) + ZerosDc(10));
    const std::string wNome = GetNomeArquivo(wDados);
    try {
      if (!SalvarArquivoPorPartes(wNome, [&](std::ostream& o) {
            for (const std::string& l : wLinhas) o << Utf8ToWin1252(l) << "\r\n";
          }))
        throw Exception("a pasta não existe");
      FArquivosGravados.push_back(wNome);
    } catch (const std::exception& x) {
      FArquivosComErro.push_back(wNome + " (" + x.what() + ")");
    }
  }
  ++FExportadas;
  try {
    PostParamentros(FCodEmp, wConf, prRefFim, wDados);
  } catch (const std::exception& x) {
    const std::string m = std::string("Ocorreu um erro ao exportar o arquivo!") + "\r" + "Erro: " + x.what();
    FAvisos.push_back("Empresa " + IntToStr(FCodEmp) + ": parâmetros da DACON não gravados: " + x.what());
    DlgInfOk(m);
  }
}

void TExportacaoDaconMGR::LoadFicha1(int prCodEmp, int prRefFim, TDadosDaconExp& prDados) {
  const bool wVarias = GetCodEmp()->GetListaSelecionados().size() > 1;
  if ((wVarias || !FDadosTela) && FParametros->PosicionaReferencia(prCodEmp, prRefFim)) {
    TOKA_INT_TDACONMGR& p = *FParametros;
    prDados.dtDATASITESPECIAL = p.GetDATASITESPECIAL();
    prDados.dtDATAINCLUSIMPLES = p.GetDATAINCLUSIMPLES();
    prDados.dtDATADESENQ = p.GetDATADESENQ();
    prDados.cbQUALIFICACAO = p.GetQUALIFICACAO();
    prDados.cbPERIODO = p.GetPERIODO();
    prDados.cbSITESPECIAL = p.GetSITESPECIAL();
    prDados.cbDESENQUADRA = p.GetDESENQUADRA();
    prDados.cbTIPOENTIDADE = p.GetTIPOENTIDADE();
    prDados.cbINCLUSIMPLES = p.GetINCLUSIMPLES();
    prDados.CBAPUCONTRIB = p.GetAPUCONTRIB();
    prDados.cbAPUPROCONTRIB = p.GetAPUPROCONTRIB();
    prDados.cbAPURCAOST = p.GetAPURCAOST();
    prDados.cbAPUPROST = p.GetAPUPROST();
    prDados.cbDETDOSCRED = p.GetDETDOSCRED();
    prDados.ckCREDTRANF = p.GetCREDTRANF();
    prDados.ckDIFCONTMES = p.GetDIFCONTMES();
    prDados.ckDESCMES = p.GetDESCMES();
    prDados.ckCONTRIBDEF = p.GetCONTRIBDEF();
    prDados.ckCREDDEFERIDOS = p.GetCREDDEFERIDOS();
    return;
  }
  if (FDadosTela) {
    prDados = *FDadosTela;
    prDados.cbREGIMEAPU = 0;
    prDados.cbAPUCRED = 0;
  }
}

int CodigoParametrosDacon(TConexaoBanco& prConexao, int prEmpresa, int prReferencia) {
  TTextoSQL w("select BDCODIGO from OKA_INT_TDACON where BDCODEMP = ");
  w << prEmpresa << " and BDREFERENCIA = " << prReferencia << " order by BDCODIGO";
  const Variant wExiste = prConexao.ValorSQL(w.Texto());
  if (!wExiste.IsNull()) return static_cast<int>(wExiste.AsInt64Def());
  return ChaveNovaCadastro(prConexao, TCadastroComando::ParametrosDacon, prEmpresa);
}

// The answers used are stored as the company's parameters at the period's last month: its row of that
// reference is updated, or a row with a new code is added (an older reference's answers stay).
void TExportacaoDaconMGR::PostParamentros(int prCodEmp, int prCodConf, int prRefFim, const TDadosDaconExp& d) {
  TConexaoBanco& c = TConexaoBanco::Atual();
  TEscopoTransacao wTransacao(c);
  const int wCodigo = CodigoParametrosDacon(c, prCodEmp, prRefFim);
  auto Dt = [](TTextoSQL& s, TDateTime v) -> TTextoSQL& {
    if (v.IsEmpty()) return s << "null";
    return s.Literal(FormatDateTime("yyyy-mm-dd", v));
  };
  auto Bo = [](bool b) { return b ? TTextoSQL("'TRUE'") : TTextoSQL("'FALSE'"); };
  TTextoSQL u("update or insert into OKA_INT_TDACON (BDCODEMP, BDCODIGO, BDREFERENCIA, BDCODCONFDACON, BDPERIODO, "
              "BDQUALIFICACAO, BDSITESPECIAL, BDDATASITESPECIAL, BDDESENQUADRA, BDDATADESENQ, BDTIPOENTIDADE, "
              "BDINCLUSIMPLES, BDDATAINCLUSIMPLES, BDAPUCONTRIB, BDAPUPROCONTRIB, BDAPURCAOST, BDAPUPROST, BDDETDOSCRED, "
              "BDCREDDEFERIDOS, BDCREDTRANF, BDDIFCONTMES, BDDESCMES, BDCONTRIBDEF) values (");
  u << prCodEmp << ", " << wCodigo << ", " << prRefFim << ", " << prCodConf << ", " << d.cbPERIODO << ", "
    << d.cbQUALIFICACAO << ", " << d.cbSITESPECIAL << ", ";
  Dt(u, d.dtDATASITESPECIAL) << ", " << d.cbDESENQUADRA << ", ";
  Dt(u, d.dtDATADESENQ) << ", " << d.cbTIPOENTIDADE << ", " << d.cbINCLUSIMPLES << ", ";
  Dt(u, d.dtDATAINCLUSIMPLES) << ", " << d.CBAPUCONTRIB << ", " << d.cbAPUPROCONTRIB << ", " << d.cbAPURCAOST << ", "
                              << d.cbAPUPROST << ", " << d.cbDETDOSCRED << ", " << Bo(d.ckCREDDEFERIDOS) << ", "
                              << Bo(d.ckCREDTRANF) << ", " << Bo(d.ckDIFCONTMES) << ", " << Bo(d.ckDESCMES) << ", "
                              << Bo(d.ckCONTRIBDEF) << ") matching (BDCODEMP, BDCODIGO)";
  c.ExecSQL(u.Texto());
  wTransacao.Commit();
}

std::string TExportacaoDaconMGR::GetHeader(const std::vector<Variant>& prEmpresa) const {
  return "DACONMS 0000" + IntToStr(RefAtu / 100) + "0000" + Para01Dc(FRetifica) + FCNPJ + "2" + "130" + dctf::Texto(FNome, 60) +
         dctf::Texto(TextoDeDc(prEmpresa[cUF]), 2) + ZerosDc(10) + BrancosDc(250) + "000" + ZerosDc(10);
}

std::string TExportacaoDaconMGR::GetFicha01(const TDadosDaconExp& d) const {
  const std::string wPrimeiro = RefDeDc(FIni) == RefAtu ? dctf::DataAMD(FIni) : IntToStr(RefAtu) + "01";
  const TDateTime wUltimo =
      RefDeDc(FFim) == RefAtu ? FFim : EncodeDate(RefAtu / 100, RefAtu % 100, DayOf(EndOfTheMonth(EncodeDate(RefAtu / 100, RefAtu % 100, 1))));
  const int wRegime = GetREGIMEAPU(FTipoConf);
  return "R01 " + FCNPJ + IntToStr(d.cbPERIODO + 1) + IntToStr(RefAtu) + wPrimeiro + dctf::DataAMD(wUltimo) + Para01Dc(FRetifica) +
         dctf::Numero(d.cbSITESPECIAL, 2) + (d.cbSITESPECIAL != 0 ? DataDc(d.dtDATASITESPECIAL) : ZerosDc(8)) +
         dctf::Numero(d.cbDESENQUADRA, 1) + (d.cbDESENQUADRA == 1 ? DataDc(d.dtDATADESENQ) : ZerosDc(8)) + ZerosDc(10) +
         dctf::Numero(d.cbQUALIFICACAO + 1, 2) + dctf::Numero(d.cbQUALIFICACAO, 2) + dctf::Numero(d.cbINCLUSIMPLES, 1) +
         (d.cbINCLUSIMPLES == 1 ? DataDc(d.dtDATAINCLUSIMPLES) : ZerosDc(8)) + IntToStr(wRegime) +
         IntToStr(GetAPUCRED(FTipoConf)) + dctf::Numero(d.CBAPUCONTRIB, 1) + dctf::Numero(d.cbAPURCAOST, 1) +
         dctf::Numero(d.cbAPUPROCONTRIB, 1) + dctf::Numero(d.cbAPUPROST, 1) + Para12Dc(d.ckCONTRIBDEF) + Para12Dc(d.ckDIFCONTMES) +
         Para12Dc(d.ckCREDDEFERIDOS) + Para12Dc(d.ckCREDTRANF) + (wRegime == 3 ? std::string("2") : Para12Dc(d.ckDESCMES)) +
         " " + ZerosDc(10);
}

std::string TExportacaoDaconMGR::GetFicha02(const std::vector<Variant>& e) const {
  std::string wLogr = TextoDeDc(e[cLogr]);
  if (FLogradouro && FLogradouro->GetTemQueConverter(wLogr)) wLogr = FLogradouro->GetConverteLogExtenso(wLogr);
  return "R02 " + FCNPJ + dctf::Texto(FNome, 150) + dctf::Numero(TextoDeDc(e[cNatJur]), 4) + ZerosDc(7) + dctf::Texto(wLogr, 20) +
         dctf::Texto(TextoDeDc(e[cEnd]), 150) + dctf::Texto(TextoDeDc(e[cNum]), 6) + dctf::Texto(TextoDeDc(e[cCompl]), 50) +
         dctf::Texto(TextoDeDc(e[cBai]), 50) + dctf::Texto(TextoDeDc(e[cUF]), 2) + dctf::Texto(TextoDeDc(e[cCidade]), 50) +
         dctf::Texto(SoDigitosDc(TextoDeDc(e[cCep])), 8) + dctf::Direita(TextoDeDc(e[cDdd]), 4) + FoneDc(TextoDeDc(e[cFone])) +
         dctf::Direita(TextoDeDc(e[cDddFax]), 4) + FoneDc(TextoDeDc(e[cFax])) + BrancosDc(16) + dctf::Texto(TextoDeDc(e[cEmail]), 115) +
         ZerosDc(10);
}

std::string TExportacaoDaconMGR::GetFicha03(int prCodEmp, int prCodCont) {
  std::string wSocio;
  if (FSocios->LocalizaEmpresa(prCodEmp)) {
    wSocio = dctf::Texto(FSocios->GetNOMSOC(), 150) + dctf::Texto(SoDigitosDc(FSocios->GetCGCCEISOC()), 11) +
             dctf::Direita(FSocios->GetDDSOC(), 4) + FoneDc(FSocios->GetTELRESSOC()) + BrancosDc(5) +
             dctf::Direita(FSocios->CampoTexto("BDDDDFAXSOC"), 4) + FoneDc(FSocios->CampoTexto("BDFAXSOC")) +
             dctf::Texto(FSocios->GetEMAILSOC(), 115);
  } else {
    DlgInfOk("Não há sócio cadastrado para esta empresa.");
    wSocio = BrancosDc(305);
  }
  std::string wContador;
  if (FContadores->Localiza(prCodCont)) {
    wContador = dctf::Texto(FContadores->GetNOMECONT(), 150) + dctf::Texto(SoDigitosDc(FContadores->GetCPFCONT()), 11) +
                dctf::Texto(SoDigitosDc(FContadores->GetCRCCONT()), 15) + dctf::Direita(FContadores->GetSIGLAUF(), 2) +
                dctf::Direita(FContadores->GetDDDCONT(), 4) + FoneDc(FContadores->GetFONECONT()) + BrancosDc(5) +
                dctf::Direita(FContadores->GetDDDFAXCONT(), 4) + FoneDc(FContadores->GetFAXCONT()) +
                dctf::Texto(FContadores->GetEMAILCONT(), 115);
  } else {
    wContador = BrancosDc(322);
  }
  return "R03 " + wSocio + wContador + ZerosDc(10);
}

void TExportacaoDaconMGR::VerificaFichasExportacao(std::vector<std::string>& l) {
  if (FTipoConf == 0) {
    GetExportaRegistros(l, "08A", 3);
    GetExportaRegistros(l, "15A", 1);
    GetExportaRegistros(l, "18A", 3);
    GetExportaRegistros(l, "25A", 1);
  } else if (FTipoConf >= 1 && FTipoConf <= 4) {
    const int wColunasB = FTipoConf == 2 || FTipoConf == 4 ? 2 : 1;
    GetExportaRegistros(l, "06A", 3);
    GetExportaRegistros(l, "06B", 3);
    GetExportaRegistros(l, "07A", 3);
    GetExportaRegistros(l, "07B", 2);
    GetFicha1323A(l, 1);
    GetFicha1424(l, "14");
    GetExportaRegistros(l, "15B", wColunasB);
    GetExportaRegistros(l, "16A", 3);
    GetExportaRegistros(l, "16B", 3);
    GetExportaRegistros(l, "17A", 3);
    GetExportaRegistros(l, "17B", 2);
    GetFicha1323A(l, 2);
    GetFicha1424(l, "24");
    GetExportaRegistros(l, "25B", wColunasB);
  }
  GetFicha30(l);
}

void TExportacaoDaconMGR::GetExportaRegistros(std::vector<std::string>& prLinhas, const std::string& f, int prColunas) {
  const auto e = FValores.find({FCodEmp, RefAtu});
  if (e == FValores.end()) return;
  const auto q = e->second.find(f);
  if (q == e->second.end() || q->second.empty()) return;
  const bool wA = f == "15A" || f == "25A", wB = f == "15B" || f == "25B", wZero618 = f == "06B" || f == "16B";
  for (int c = 1; c <= prColunas; ++c) {
    std::string w = "R" + f + MesDc(RefAtu) + dctf::Numero(c, 2);
    bool wPreenchida = false;
    std::vector<Currency> wNegativos;
    for (const TLinhaValor& r : q->second) {
      const int i = r.Item;
      if (wA && (i == 8 || i == 9)) continue;
      if (wB && (i == 8 || i == 16)) continue;
      if ((wB && (i == 17 || i == 29 || i == 30 || i == 31)) || (wZero618 && i == 18)) {
        w += Valor(Currency());
        continue;
      }
      const Currency v = c == 1 ? r.V1 : c == 2 ? r.V2 : r.V3;
      if (v > Currency()) wPreenchida = true;
      if (v < Currency()) wNegativos.push_back(v);
      w += Valor(v);
    }
    if (!wPreenchida) continue;
    for (const Currency& n : wNegativos) Montante(n, f);
    prLinhas.push_back(CompletaZerosDc(w, 518));
  }
}

void TExportacaoDaconMGR::GetFicha1323A(std::vector<std::string>& prLinhas, int prFicha) {
  const auto e = F1323.find({FCodEmp, RefAtu});
  if (e == F1323.end()) return;
  const std::string f = prFicha == 1 ? "13A" : "23A";
  int wSeq = 0;
  std::string w;
  bool wPreenchida = false, wAberta = false;
  int wTipo = 0;
  auto Fecha = [&] {
    if (wAberta && wPreenchida) prLinhas.push_back(w + ZerosDc(10));
    wAberta = false;
  };
  for (const TLinha1323& r : e->second) {
    if (r.Classificacao != f) continue;
    if (!wAberta || r.TipoCredito != wTipo) {
      Fecha();
      w = "R" + f + MesDc(RefAtu) + IntToStr(RefAtu / 100) + dctf::Numero(++wSeq, 3) + BrancosDc(24) + IntToStr(r.TipoCredito);
      wTipo = r.TipoCredito;
      wPreenchida = false;
      wAberta = true;
    }
    w += Montante(r.Valor, f);
    if (r.Campo == 14 && r.Valor > Currency()) wPreenchida = true;
  }
  Fecha();
}

void TExportacaoDaconMGR::GetFicha1424(std::vector<std::string>& prLinhas, const std::string& f) {
  const auto e = F1424.find({FCodEmp, RefAtu});
  if (e == F1424.end()) return;
  std::string w;
  bool wPreenchida = false, wAberta = false;
  int wTipo = 0;
  auto Fecha = [&] {
    if (wAberta && wPreenchida) prLinhas.push_back(CompletaZerosDc(w, 518));
    wAberta = false;
  };
  for (const TLinha1424& r : e->second) {
    if (r.Classificacao != f) continue;
    if (!wAberta || r.TipoCre != wTipo) {
      Fecha();
      w = "R" + f + " " + dctf::Numero(r.TipoCre, 2) + MesDc(RefAtu) + "01";
      wTipo = r.TipoCre;
      wPreenchida = false;
      wAberta = true;
    }
    w += Montante(r.Valor, f);
    if (r.Item >= 1 && r.Item <= 4 && r.Valor > Currency()) wPreenchida = true;
  }
  Fecha();
}

void TExportacaoDaconMGR::GetFicha30(std::vector<std::string>& prLinhas) {
  const auto e = FValores.find({FCodEmp, RefAtu});
  if (e == FValores.end()) return;
  const auto q = e->second.find("30");
  if (q == e->second.end()) return;
  int wSeq = 0;
  std::string w, wCodRec, wCNPJ;
  bool wAberta = false;
  for (const TLinhaValor& r : q->second) {
    if (!r.TemCodRec) continue;
    if (!wAberta || r.CodRec != wCodRec || r.CNPJ != wCNPJ) {
      if (wAberta) prLinhas.push_back(w + ZerosDc(10));
      w = "R30 " + dctf::Numero(++wSeq, 3) + dctf::Direita(SoDigitosDc(r.CNPJ), 14) + dctf::Numero(r.CodRec, 4);
      wCodRec = r.CodRec;
      wCNPJ = r.CNPJ;
      wAberta = true;
    }
    w += Montante(r.V1, "30");
  }
  if (wAberta) prLinhas.push_back(w + ZerosDc(10));
}

std::string TExportacaoDaconMGR::GetNomeArquivo(const TDadosDaconExp& d) const {
  std::string w = "DACONMS-" + FCNPJ + "-" + IntToStr(d.cbPERIODO + 1) + "-" + IntToStr(RefAtu) + "-" +
                  SitEspecialDc(d.cbSITESPECIAL) + "-";
  if (d.cbSITESPECIAL != 0) w += DataDc(d.dtDATASITESPECIAL) + "-";
  w += d.cbDESENQUADRA == 1 ? "1" : "2";
  return CaminhoDestino(w + ".IMP");
}

}  // namespace escrita
