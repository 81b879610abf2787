#include "export/sp/uExportacaoNFpaulistaDBMGR.h"

#include <memory>
#include <ostream>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uExportacaoNFpaulistaDBMGR_ {

using exportacao::nfpaulista::TArquivo;
using exportacao::nfpaulista::TCabecalho;
using exportacao::nfpaulista::TDocumento;
using exportacao::nfpaulista::TLinhaProduto;
using exportacao::nfpaulista::TParticipante;

std::string Txt(const Variant& v) { return v.IsNull() ? std::string() : Trim(v.AsString()); }
double Num(const Variant& v) { return v.IsNull() ? 0.0 : v.AsCurrency().ToDouble(); }
double Dbl(const Variant& v) { return v.IsNull() ? 0.0 : v.AsFloat(); }
int Int(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64()); }
TDateTime Dt(const Variant& v) { return v.IsNull() ? TDateTime() : v.AsDateTime(); }

// The participant's columns the document queries end with (from column prI on).
constexpr char cColunasTerceiro[] =
    "T.BDCGCTER, T.BDNOMETER, T.BDLOGRTER, T.BDENDTER, T.BDNUMTER, T.BDCOMPTER, T.BDBAITER, C.BDNOMCID, U.BDSIGLAUF, "
    "T.BDCEPTER, T.BDDDDTER, T.BDFONETER, T.BDIETER";
constexpr char cJuncaoTerceiro[] =
    " left join VW_TTERCEIRO T on (T.BDCODTER = D.BDCODTER) left join TCIDADE C on (C.BDCODCID = T.BDCODCID) left join "
    "TUF U on (U.BDCODUF = C.BDCODUF)";

TParticipante Terceiro(const std::vector<Variant>& r, size_t i) {
  TParticipante t;
  t.CNPJ = Txt(r[i]);
  t.Nome = Txt(r[i + 1]);
  t.Logradouro = Txt(r[i + 2]);
  t.Endereco = Txt(r[i + 3]);
  t.Numero = Txt(r[i + 4]);
  t.Complemento = Txt(r[i + 5]);
  t.Bairro = Txt(r[i + 6]);
  t.Cidade = Txt(r[i + 7]);
  t.UF = Txt(r[i + 8]);
  t.CEP = Txt(r[i + 9]);
  t.DDD = Txt(r[i + 10]);
  t.Fone = Txt(r[i + 11]);
  t.IE = Txt(r[i + 12]);
  return t;
}

// The value filter on the items' summed accounting value (a having condition).
void FiltroValor(TTextoSQL& q, int prSelecao) {
  if (prSelecao == 0) q << " and sum(I.BDVLRCONTAB) > 1000";
  if (prSelecao == 1) q << " and sum(I.BDVLRCONTAB) <= 1000";
}

// The documents that count: of no cancelled situation.
void NaoCancelada(TTextoSQL& q) {
  q << "coalesce(E.BDCODSITNF, 0) not in (";
  bool wPrimeiro = true;
  for (int c : TVerificaoNotasCanceladas::GetCodCanceladas()) {
    if (!wPrimeiro) q << ", ";
    q << c;
    wPrimeiro = false;
  }
  q << ")";
}

}  // namespace uExportacaoNFpaulistaDBMGR_


TExportacaoNFpaulistaDBMGR::~TExportacaoNFpaulistaDBMGR() = default;

TExportacaoNFpaulistaDBMGR* TExportacaoNFpaulistaDBMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoNFpaulistaDBMGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "");
}

bool TExportacaoNFpaulistaDBMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  Modelo = 0;
  ExportarNF = 2;
  PossuiEntrega = false;
  FArquivosGravados.clear();
  FArquivosComErro.clear();
  FDocumentos = 0;
  FNotaSemProduto = false;
  return w;
}

std::string TExportacaoNFpaulistaDBMGR::GetModeloArq(int prModelo) {
  switch (prModelo) {
    case 0: return "1";
    case 1: return "2";
    case 2: return "1_2";
    default: return std::string();
  }
}

std::map<int, std::vector<exportacao::nfpaulista::TLinhaProduto>> TExportacaoNFpaulistaDBMGR::GetProdutos(int prEmpresa, bool prEntradas) {
  using namespace uExportacaoNFpaulistaDBMGR_;
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  const TDateTime wIni = GetDataIni()->GetData(), wFim = GetDataFim()->GetData();
  // The registry answers for the competence of the period's end.
  TTextoSQL c("EXECUTE PROCEDURE SP_SETA_COMPETENCIA(");
  c << YearOf(wFim) * 100 + MonthOf(wFim) << ")";
  wCon.ExecSQL(c.Texto());
  TTextoSQL q;
  if (prEntradas) {
    q << "select P.BDCHAVE, P.BDCODPROD, V.BDDESCPROD, V.BDNCMPROD, UM.BDAPEUNIMED, P.BDQTDITEM, P.BDVLRITEM, "
         "P.BDVLRDESC, P.BDALIQICMS, P.BDALIQIPI, P.BDVLRIPI, K.BDCSTICMS, I.BDPREFIXONAT, I.BDCODNAT from "
         "OKA_EMP_TMOVENT E join OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = E.BDCODEMP and I.BDCHAVE = E.BDCHAVE) join "
         "OKA_EMP_TMOVPROENT P on (P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and P.BDORDEM = I.BDORDEM) join "
         "TCADPRO_VINC V on (V.BDCODEMP = P.BDCODEMP and V.BDCODPROD = cast(P.BDCODPROD as varchar(60))) left join "
         "TUNIDADEMEDIDA UM on (UM.BDCODUNIMED = V.BDCODUNIMED) left join OKA_BASE_TTABCSTICMS K on (K.BDCODCSTICMS = "
         "P.BDCODCSTICMS) where E.BDCODEMP = ";
  } else {
    q << "select P.BDCHAVE, P.BDCODPROD, V.BDDESCPROD, V.BDNCMPROD, V.BDAPEUNIMED, P.BDQTDITEM, P.BDVLRITEM, "
         "P.BDVLRDESC, P.BDALIQICMS, P.BDALIQIPI, P.BDVLRIPI, P.BDCSTICMS, I.BDPREFIXONAT, I.BDCODNAT from "
         "OKA_EMP_TMOVSAI E join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = E.BDCODEMP and I.BDCHAVE = E.BDCHAVE) join "
         "VW_OKA_EMP_TMOVSAI_PRO_EXPNFP P on (P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and P.BDORDEM = "
         "I.BDORDEM) join VW_TCADPRO_ATUAL V on (V.BDCODEMP = P.BDCODEMP and V.BDCODPROD = cast(P.BDCODPROD as "
         "varchar(60))) where E.BDCODEMP = ";
  }
  q << prEmpresa << " and E.BDDATAEMISSAO between ";
  q.Data(wIni) << " and ";
  q.Data(wFim) << " order by P.BDCHAVE, P.BDORDEM, P.BDORDEMPRO";
  std::map<int, std::vector<TLinhaProduto>> w;
  for (const auto& r : wCon.ConsultaSQL(q.Texto())) {
    TLinhaProduto p;
    p.CodProd = Txt(r[1]);
    p.Descricao = Txt(r[2]);
    p.NCM = Txt(r[3]);
    p.Unidade = Txt(r[4]);
    p.Quantidade = Dbl(r[5]);
    p.ValorItem = Num(r[6]);
    p.Desconto = Num(r[7]);
    p.AliqICMS = Num(r[8]);
    p.AliqIPI = Num(r[9]);
    p.ValorIPI = Num(r[10]);
    p.CSTICMS = Txt(r[11]);
    // The item's CFOP: its prefix, else the first four digits of its nature.
    p.CodNat = Txt(r[13]);
    p.PrefixoNat = r[12].IsNull() ? exportacao::nfpaulista::Cfop(p.CodNat) : Txt(r[12]);
    w[Int(r[0])].push_back(p);
  }
  return w;
}

std::vector<exportacao::nfpaulista::TDocumento> TExportacaoNFpaulistaDBMGR::FiltraEntrada(int prEmpresa) {
  using namespace uExportacaoNFpaulistaDBMGR_;
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  const TDateTime wIni = GetDataIni()->GetData(), wFim = GetDataFim()->GetData();
  // One row per document: the sums over the items that count, the nature of the item of largest
  // accounting value, the observation of its first item.
  TTextoSQL q("select D.*, N.BDNOMENAT, ");
  q << cColunasTerceiro
    << " from (select E.BDCHAVE, E.BDCODSITNF, E.BDNUMDOCINI as BDNRDOC, E.BDSERIE, E.BDCODTER, E.BDDATAEMISSAO, "
       "E.BDDATAENTRADAENT as BDDATAES, sum(I.BDVLRCONTAB) as VLRCONTAB, sum(I.BDBASEICMS) as BASEICMS, "
       "sum(I.BDVLRICMS) as VLRICMS, sum(I.BDBASEST) as BASEST, sum(I.BDVLRST) as VLRST, (select first 1 X.BDCODNAT from "
       "OKA_EMP_TMOVENTITENS X where X.BDCODEMP = E.BDCODEMP and X.BDCHAVE = E.BDCHAVE order by X.BDVLRCONTAB desc, "
       "X.BDORDEM) as CODNAT, (select first 1 X.BDOBSERVACAO from OKA_EMP_TMOVENTITENS X where X.BDCODEMP = E.BDCODEMP "
       "and X.BDCHAVE = E.BDCHAVE order by X.BDORDEM) as OBS from OKA_EMP_TMOVENT E join OKA_EMP_TMOVENTITENS I on "
       "(I.BDCODEMP = E.BDCODEMP and I.BDCHAVE = E.BDCHAVE) where E.BDCODEMP = "
    << prEmpresa << " and E.BDDATAEMISSAO between ";
  q.Data(wIni) << " and ";
  q.Data(wFim) << " and coalesce(E.BDEMITENTE, 0) = 0 and E.BDMODELO = 1 and (I.BDVLRCONTAB > 0 or I.BDBASEICMS > 0 or "
                  "I.BDVLRICMS > 0) group by E.BDCODEMP, E.BDCHAVE, E.BDCODSITNF, E.BDNUMDOCINI, E.BDSERIE, E.BDCODTER, "
                  "E.BDDATAEMISSAO, E.BDDATAENTRADAENT having 1 = 1";
  FiltroValor(q, ExportarNF);
  q << ") D left join OKA_BASE_TNATOP N on (N.BDCODNAT = D.CODNAT)" << cJuncaoTerceiro
    << " order by D.BDNRDOC, D.BDSERIE, D.BDCHAVE";
  const auto wProdutos = GetProdutos(prEmpresa, true);
  std::vector<TDocumento> w;
  for (const auto& r : wCon.ConsultaSQL(q.Texto())) {
    TDocumento d;
    d.Entrada = true;
    d.Cancelado = TVerificaoNotasCanceladas::IsCancelada(Int(r[1]));
    d.Numero = Txt(r[2]);
    d.Serie = Txt(r[3]);
    d.Emissao = Dt(r[5]);
    // A document without its date of entry or exit: the goods moved on the day of issue.
    d.EntradaSaida = r[6].IsNull() ? d.Emissao : Dt(r[6]);
    d.VlrContab = Num(r[7]);
    d.BaseICMS = Num(r[8]);
    d.VlrICMS = Num(r[9]);
    d.BaseST = Num(r[10]);
    d.VlrST = Num(r[11]);
    d.CodNat = Txt(r[12]);
    d.Observacao = Txt(r[13]);
    d.NomeNat = Txt(r[14]);
    d.Terceiro = Terceiro(r, 15);
    if (auto it = wProdutos.find(Int(r[0])); it != wProdutos.end()) d.Produtos = it->second;
    w.push_back(std::move(d));
  }
  return w;
}

std::vector<exportacao::nfpaulista::TDocumento> TExportacaoNFpaulistaDBMGR::FiltraSaida(int prEmpresa, int prModelo) {
  using namespace uExportacaoNFpaulistaDBMGR_;
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  const TDateTime wIni = GetDataIni()->GetData(), wFim = GetDataFim()->GetData();
  TTextoSQL q("select D.*, N.BDNOMENAT, ");
  q << cColunasTerceiro << " from (select E.BDCHAVE, E.BDCODSITNF, E.BDNUMDOCINI as BDNRDOC, E.BDSERIE, E.BDCODTER, "
                           "E.BDDATAEMISSAO, E.BDDATASAIDA as BDDATAES, sum(I.BDVLRCONTAB) as VLRCONTAB, ";
  if (prModelo == 1) {
    q << "sum(I.BDBASEICMS) as BASEICMS, sum(I.BDVLRICMS) as VLRICMS, sum(I.BDBASEST) as BASEST, sum(I.BDVLRST) as "
         "VLRST, (select first 1 X.BDCODNAT from OKA_EMP_TMOVSAIITENS X where X.BDCODEMP = E.BDCODEMP and X.BDCHAVE = "
         "E.BDCHAVE order by X.BDVLRCONTAB desc, X.BDORDEM) as CODNAT, (select first 1 X.BDOBSERVACAO from "
         "OKA_EMP_TMOVSAIITENS X where X.BDCODEMP = E.BDCODEMP and X.BDCHAVE = E.BDCHAVE order by X.BDORDEM) as OBS, "
         "E.BDCONDPGTO, cast(0 as double precision) as FRETE, cast(0 as double precision) as SEGURO";
  } else {
    // Model 2: the observation's name of the first item, the items' NF Paulista freight and
    // insurance (an item without them counts zero).
    q << "cast(0 as numeric(18, 4)) as BASEICMS, cast(0 as numeric(18, 4)) as VLRICMS, cast(0 as numeric(18, 4)) as "
         "BASEST, cast(0 as numeric(18, 4)) as VLRST, cast(null as integer) as CODNAT, (select first 1 O.BDNOMEOBS from "
         "OKA_EMP_TMOVSAIITENS X join OKA_BASE_TOBSERVACAO O on (O.BDCODOBS = X.BDCODOBS) where X.BDCODEMP = E.BDCODEMP "
         "and X.BDCHAVE = E.BDCHAVE order by X.BDORDEM) as OBS, E.BDCONDPGTO, sum(coalesce(F.BDVLRTOTFRETE, 0)) as "
         "FRETE, sum(coalesce(F.BDVLRTOTSEGURO, 0)) as SEGURO";
  }
  q << " from OKA_EMP_TMOVSAI E join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = E.BDCODEMP and I.BDCHAVE = E.BDCHAVE)";
  if (prModelo != 1)
    q << " left join OKA_EMP_TMOVSAI_INF_NF_SP F on (F.BDCODEMP = I.BDCODEMP and F.BDCHAVE = I.BDCHAVE and F.BDORDEM "
         "= I.BDORDEM)";
  q << " where E.BDCODEMP = " << prEmpresa << " and E.BDDATAEMISSAO between ";
  q.Data(wIni) << " and ";
  q.Data(wFim) << " and E.BDMODELO = " << (prModelo == 1 ? 1 : 2);
  if (prModelo == 1)
    q << " and (I.BDVLRCONTAB > 0 or I.BDBASEICMS > 0 or I.BDVLRICMS > 0)";
  else
  {
    q << " and ";
    NaoCancelada(q);
  }
  q << " group by E.BDCODEMP, E.BDCHAVE, E.BDCODSITNF, E.BDNUMDOCINI, E.BDSERIE, E.BDCODTER, E.BDDATAEMISSAO, "
       "E.BDDATASAIDA, E.BDCONDPGTO having 1 = 1";
  FiltroValor(q, ExportarNF);
  q << ") D left join OKA_BASE_TNATOP N on (N.BDCODNAT = D.CODNAT)" << cJuncaoTerceiro
    << " order by D.BDNRDOC, D.BDSERIE, D.BDCHAVE";
  const auto wProdutos = GetProdutos(prEmpresa, false);
  std::vector<TDocumento> w;
  for (const auto& r : wCon.ConsultaSQL(q.Texto())) {
    TDocumento d;
    d.Cancelado = TVerificaoNotasCanceladas::IsCancelada(Int(r[1]));
    d.Numero = Txt(r[2]);
    d.Serie = Txt(r[3]);
    d.Emissao = Dt(r[5]);
    // A document without its date of entry or exit: the goods moved on the day of issue.
    d.EntradaSaida = r[6].IsNull() ? d.Emissao : Dt(r[6]);
    d.VlrContab = Num(r[7]);
    d.BaseICMS = Num(r[8]);
    d.VlrICMS = Num(r[9]);
    d.BaseST = Num(r[10]);
    d.VlrST = Num(r[11]);
    d.CodNat = Txt(r[12]);
    d.Observacao = Txt(r[13]);
    d.CondPgto = Int(r[14]);
    d.Frete = Dbl(r[15]);
    d.Seguro = Dbl(r[16]);
    d.NomeNat = Txt(r[17]);
    d.Terceiro = Terceiro(r, 18);
    if (auto it = wProdutos.find(Int(r[0])); it != wProdutos.end()) d.Produtos = it->second;
    w.push_back(std::move(d));
  }
  return w;
}

void TExportacaoNFpaulistaDBMGR::Grava(int prModelo, int prEmpresa, const exportacao::nfpaulista::TArquivo& prArquivo) {
  const std::string wNome = CaminhoDestino(exportacao::nfpaulista::NomeArquivo(prModelo, prEmpresa));
  if (prArquivo.SemProduto && prArquivo.Linhas.size() > 2) FNotaSemProduto = true;
  const std::string wBytes = exportacao::nfpaulista::Bytes(prArquivo.Linhas);
  try {
    if (!SalvarArquivoPorPartes(wNome, [&](std::ostream& o) { o << wBytes; })) throw Exception("a pasta não existe");
    FArquivosGravados.push_back(wNome);
  } catch (const std::exception& x) {
    FArquivosComErro.push_back(wNome + ": " + x.what());
  }
}

void TExportacaoNFpaulistaDBMGR::Execute() {
  using namespace uExportacaoNFpaulistaDBMGR_;
  FArquivosGravados.clear();
  FArquivosComErro.clear();
  FDocumentos = 0;
  FNotaSemProduto = false;
  if (!GetCodEmp() || !GetDataIni() || !GetDataFim()) return;
  std::vector<int> wEmpresas = GetCodEmp()->GetListaSelecionados();
  if (wEmpresas.empty() && GetCodEmp()->GetCodigo() > 0) wEmpresas.push_back(GetCodEmp()->GetCodigo());
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, tspDoubleProgressCancel));
  struct TFimStatus {
    TfrStatusProcesso* S;
    ~TFimStatus() { S->Finalize(); }
  } wFimStatus{wStatus.get()};
  wStatus->setProcessCaption("Exportação de notas, aguarde...");
  wStatus->setPrimaryMaxProgress(static_cast<int>(wEmpresas.size()));
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  try {
    for (int wEmp : wEmpresas) {
      if (wStatus->getCancel() || wStatus->getFinalized()) return;
      TTextoSQL e("select E.BDNOMEMP, E.BDCNPJEMP from TEMPRESAS E where E.BDCODEMP = ");
      e << wEmp;
      const auto r = wCon.ConsultaSQL(e.Texto());
      if (r.empty()) continue;
      wStatus->setPrimaryStatusLabel("Empresa: " + IntToStr(wEmp) + "-" + Txt(r[0][0]).substr(0, 30));
      TCabecalho wCab;
      wCab.CNPJ = Txt(r[0][1]);
      wCab.Inicio = GetDataIni()->GetData();
      wCab.Fim = GetDataFim()->GetData();
      if (Modelo == 0 || Modelo == 2) {
        wStatus->setSecondaryStatusLabel(" Exportando notas de entradas ");
        const auto wEntradas = FiltraEntrada(wEmp);
        wStatus->setSecondaryStatusLabel(" Exportando notas de saídas ");
        const auto wSaidas = FiltraSaida(wEmp, 1);
        FDocumentos += static_cast<int>(wEntradas.size() + wSaidas.size());
        Grava(1, wEmp, exportacao::nfpaulista::Modelo1(wCab, wEntradas, wSaidas));
      }
      if (wStatus->getCancel()) return;
      if (Modelo == 1 || Modelo == 2) {
        wStatus->setSecondaryStatusLabel(" Exportando notas de saídas ");
        const auto wNotas = FiltraSaida(wEmp, 2);
        FDocumentos += static_cast<int>(wNotas.size());
        Grava(2, wEmp, exportacao::nfpaulista::Modelo2(wCab, wNotas, PossuiEntrega));
      }
      wStatus->setSecondaryStatusLabel(" Finalizando exportação ");
      wStatus->setPrimaryStatusProgress(wStatus->getPrimaryStatusProgress() + 1);
    }
  } catch (const std::exception& x) {
    wStatus->Finalize();
    DlgInfOk(std::string("Ocorreu um erro ao exportar o arquivo !\rErro: ") + x.what());
    FArquivosComErro.push_back(x.what());
    return;
  }
  wStatus->Finalize();
  if (!FArquivosComErro.empty()) {
    for (const std::string& a : FArquivosComErro) DlgErroOk("Arquivo não gravado: " + a);
    return;
  }
  if (FNotaSemProduto) DlgWarOk("Há nota(s) sem produto(s) lançado(s)");
  if (wEmpresas.size() == 1 && Modelo != 2 && FArquivosGravados.size() == 1)
    DlgInfOk("Arquivo (" + FArquivosGravados.front() + ") exportado com sucesso!");
  else
    DlgInfOk("Exportação realizada com sucesso!");
}

}  // namespace escrita
