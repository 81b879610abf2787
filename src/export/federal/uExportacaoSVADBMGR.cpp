#include "export/federal/uExportacaoSVADBMGR.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/uYKTypes.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/GeradorExportacao_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

struct TExportacaoSVADBMGR::TCampo {
  std::string Nome;
  int Tamanho = 0;
  TFieldType Tipo = ftString;
  int Alinhamento = 0;  // 0 left, 1 right
  std::string Preenchimento = " ";
  std::string Remove;
  int Casas = -1;  // -1: the generator's default
};

namespace uExportacaoSVADBMGR_ {

// Width of the document number: 6 digits in the Sinco layout, 9 in the others.
constexpr int cNumero = -1;

struct TDef {
  const char* Nome;
  int Tamanho;
  char Tipo;    // S text, I integer, F amount, D date, U constant or ftUnknown
  char Alinha;  // L, R
  const char* Preenche;
  const char* Remove;
  int Casas;
};

constexpr const char* cNum = ",.-";
constexpr const char* cDoc = "./-";

#define TX(n, t) {n, t, 'S', 'L', " ", "", -1}
#define NU(n) {n, cNumero, 'I', 'R', "0", "", -1}
#define DT(n) {n, 8, 'D', 'L', " ", "", -1}
#define VL(n, t) {n, t, 'F', 'R', "0", cNum, -1}
#define VC(n, t, c) {n, t, 'F', 'R', "0", cNum, c}
#define ZE(t) {"", t, 'U', 'R', "0", "", -1}
#define BR(t) {"", t, 'U', 'L', " ", "", -1}
#define IN(n, t) {n, t, 'I', 'R', "0", "", -1}

const std::vector<TDef> c431 = {
    TX("BDTIPOMOV", 1), TX("BDMODELOSTR", 2), TX("BDSERIE", 5), NU("BDNUMDOC"), DT("BDDATAEMISSAO"),
    {"BDCGCTER", 14, 'S', 'L', " ", ".-/", -1}, DT("BDDATAENTSAI"), VL("bdvlritempro", 17), VL("BDVLRDESC", 17),
    VL("bdvlrfretec100", 17), VL("bdvlrseguroc100", 17), VL("bdvlroutdespc100", 17), VL("bdvlripipro", 17),
    VL("BDVLRST", 17), VL("BDVLRCONTAB2", 17), BR(14), TX("BDMODELOAUX", 15), TX("bdretvazio", 14), ZE(17), BR(10),
    ZE(17), ZE(17), TX("bdciffobaux", 3), BR(15), TX("bdcodsitnfaux", 1), TX("bdcondpgtoaux", 1), BR(45)};
const std::vector<TDef> c431PerDcomp = {BR(50), BR(2), BR(5), ZE(9), ZE(8), BR(14)};

const std::vector<TDef> c433 = {
    TX("BDMODELOSTR", 2), TX("BDSERIE", 5), NU("BDNUMDOC"), DT("BDDATAEMISSAO"), {"BDCGCTER", 14, 'S', 'L', " ", cDoc, -1},
    DT("BDDATAENTSAI"), VL("bdvlritempro", 17), VL("BDVLRDESC", 17), ZE(17), ZE(17), VL("bdvlrdespacessoriapro", 17),
    VL("bdvlripipro", 17), VL("BDVLRST", 17), VL("BDVLRCONTAB", 17), BR(14), TX("bdcondpgtoaux", 1), BR(45)};

// Positions 23 to 297 of 4.3.2, which 4.3.4 repeats after its participant.
const std::vector<TDef> cItem = {
    IN("BDORDEMPRO", 3), TX("bdcodprod", 20), TX("BDDESCPROD", 45), {"BDCODNAT", 4, 'S', 'L', " ", cNum, -1},
    {"BDCODNAT", 6, 'S', 'L', " ", ".-", -1}, {"BDNCMPROD", 8, 'S', 'L', " ", ".-", -1}, VC("BDQTDITEM", 17, 3),
    TX("BDAPEUNIMED", 3), VC("bdvlrunitario", 17, 4), VL("BDVLRITEMPRO", 17), VL("BDVLRDESC", 17),
    TX("BDLANBCICMSISEOUT", 1), VL("bdaliqipipro", 5), VL("bdbcipipro", 17), VL("bdvlripipro", 17),
    {"BDCODCSTICMS", 3, 'S', 'R', "0", cNum, -1}, TX("BDLANBCICMSISEOUT", 1), VL("bdaliqicmspro", 5),
    VL("bdbcicmspro", 17), VL("bdvlricmspro", 17), VL("bdbcstpro", 17), VL("bdvlrstmovpro", 17),
    {"BDMOVFISICO", 1, 'S', 'L', " ", cNum, -1}};
const TDef cCstIpi = {"BDCODEXPCSTIPI", 2, 'S', 'L', "0", cNum, -1};

const std::vector<TDef> c435 = {
    TX("BDSERIE", 5), NU("BDNUMDOC"), DT("BDDATAEMISSAO"), {"BDCGCTER", 14, 'S', 'R', " ", cDoc, -1},
    VL("bdvlrcontab", 17), VL("BDDESCONTO", 17), VL("bdaliqirser", 5), VL("bdbcirser", 17), VL("bdvlrirser", 17),
    TX("BDCAMPO10", 1)};
const std::vector<TDef> c436 = {
    TX("BDSERIE", 5), NU("BDNUMDOC"), DT("BDDATAEMISSAO"), IN("BDORDEM", 3), TX("bdcodatvm", 20),
    {"bddescprod", 45, 'U', 'L', " ", "", -1}, VL("bdvlrcontab", 17), VL("BDDESCONTO", 17), VL("BDALIQREDISSSER", 5),
    VL("BDBCISSSER", 17), VL("BDVLRISSSER", 17)};
const std::vector<TDef> c4310 = {
    DT("BDDATAREDZ"), {"", 2, 'U', 'L', "18", "", -1}, TX("bdcodprod", 20), {"BDNCMPROD", 8, 'S', 'L', " ", ".-", -1},
    VC("BDQTDITEM", 17, 3), VL("BDVLRTOTPRO", 17), VL("bdaliqicms", 5), VL("bdcampo8", 17), VL("BDVLRTOTPRO", 17)};
const std::vector<TDef> c441 = {TX("BDMODELOSTR", 2), TX("BDSERIE", 5), NU("BDNUMDOCINI"), DT("BDDATAEMISSAO"),
                                IN("BDNUMREGISTRO", 12), IN("BDNUMDECLARACAO", 12)};
const std::vector<TDef> c442 = {TX("BDMODELOSTR", 2), TX("BDSERIE", 5), NU("BDNUMDOCINI"), DT("BDDATAEMISSAO"),
                                {"BDNUMDI", 10, 'S', 'R', "0", "", -1}};
const std::vector<TDef> c491 = {
    DT("BDDATACADTER"), {"bdcodcgcter", 14, 'S', 'L', " ", cDoc, -1}, {"BDCGCTER", 14, 'S', 'L', " ", cDoc, -1},
    {"BDIETER", 14, 'S', 'L', " ", cDoc, -1}, {"BDIMTER", 14, 'S', 'L', " ", cDoc, -1}, TX("BDNOMETER", 70),
    TX("BDENDEXPTER", 60), TX("BDBAITER", 20), TX("BDNOMCID", 20), TX("BDSIGLAUF", 2), TX("BDDESCPAIS", 20),
    {"BDCEPTER", 8, 'S', 'L', " ", ".-", -1}};
// 4.9.4 and 4.9.5 begin with the first day of the period's first month (filled in by Campos).
const std::vector<TDef> c494 = {BR(8), TX("BDCODNAT", 6), TX("BDNOMENAT", 45)};
const std::vector<TDef> c495 = {BR(8), TX("BDCODPROD", 20), TX("BDNOMEPROD", 45)};

// The CST of PIS and COFINS are codes: written as text, zero-filled (as amounts "01" would be
// written "10").
const std::vector<TDef> c4101 = {
    TX("BDMODELOSTR", 2), TX("BDSERIE", 5), IN("BDNUMDOC", 9), DT("BDDATAEMISSAO"), IN("BDORDEMPRO", 3),
    TX("BDCSTPIS", 2), VC("BDALIQPIS", 8, 4), VC("BDBCPIS", 17, 3), VC("BDVLRPIS", 17, 2), TX("BDCSTCOF", 2),
    VC("BDALIQCOFINS", 8, 4), VC("BDBCCOFINS", 17, 3), VC("BDVLRCOFINS", 17, 2), DT("BDDATAEMISSAO")};
const std::vector<TDef> c4102 = {
    TX("BDSERIE", 5), IN("BDNUMDOC", 9), DT("BDDATAEMISSAO"), IN("BDORDEM", 3), TX("BDCODCSTPIS", 2),
    VL("BDALIQPIS", 8), VL("BDBCPIS", 17), VL("BDVLRPIS", 17), {"BDCODCSTCOF", 2, 'S', 'R', "0", "", -1},
    VL("BDALIQCOFINS", 8), VL("BDBCCOFINS", 17), VL("BDVLRCOFINS", 17), DT("BDDATAEMISSAO")};
const std::vector<TDef> c4103 = {
    DT("BDDATAREDZ"), {"", 2, 'U', 'L', "18", "", -1}, TX("bdcodprod", 20), {"", 2, 'U', 'L', "01", "", -1},
    VL("bdaliqpis", 8), VL("BDVLRTOTPRO", 17), VL("bdvlrpis", 17), {"", 2, 'U', 'L', "01", "", -1},
    VL("bdaliqcofins", 8), VL("BDVLRTOTPRO", 17), VL("bdvlrcofins", 17), DT("BDDATAREDZ")};
const std::vector<TDef> c4104 = {
    TX("BDMODELOSTR", 2), TX("BDSERIE", 5), IN("BDNUMDOC", 9), DT("BDDATAEMISSAO"), IN("BDORDEMPRO", 3),
    {"BDCSTPIS", 2, 'S', 'L', "0", "", -1}, VC("BDALIQPIS", 8, 4), VC("BDBCPIS", 17, 3), VL("bdvlrpisexp", 17),
    VL("bdvlrpistribint", 17), VL("bdvlrpisntribint", 17), VL("BDVLRPIS", 17), {"BDCSTCOF", 2, 'S', 'L', "0", "", -1},
    VC("BDALIQCOFINS", 8, 4), VC("BDBCCOFINS", 17, 3), VL("bdvlrcofinsexp", 17), VL("BDVLRCOFINSTRIBINT", 17),
    VL("BDVLRCOFINSNTRIBINT", 17), VL("BDVLRCOFINS", 17), DT("BDDATAEMISSAO")};
const std::vector<TDef> c4105 = {
    TX("BDMODELOSTR", 2), TX("BDSERIE", 5), IN("BDNUMDOC", 9), DT("BDDATAEMISSAO"), {"BDCGCTER", 14, 'S', 'L', " ", cDoc, -1},
    IN("BDORDEMPRO", 3), TX("BDCODCSTPIS", 2), VC("BDALIQPIS", 8, 4), VC("BDBCPIS", 17, 3), VL("BDCAMPO10", 17),
    VL("BDCAMPO11", 17), VL("BDCAMPO12", 17), VL("BDVLRPIS", 17), TX("BDCODCSTCOF", 2), VC("BDALIQCOFINS", 8, 4),
    VC("BDBCCOFINS", 17, 3), VL("BDCAMPO17", 17), VL("BDCAMPO18", 17), VL("BDCAMPO19", 17), VL("BDVLRCOFINS", 17),
    DT("BDDATAEMISSAO")};
const std::vector<TDef> c4106 = {
    TX("BDSERIE", 5), IN("BDNUMDOC", 9), DT("BDDATAEMISSAO"), {"BDCGCTER", 14, 'S', 'R', " ", cDoc, -1}, IN("BDORDEM", 3),
    {"", 2, 'U', 'L', "50", "", -1}, VL("bdcampo07_4106", 8), VL("bdvlrcontab_4106", 17), ZE(17),
    VL("bdcampo10_4106", 17), ZE(17), VL("bdcampo10_4106", 17), {"", 2, 'U', 'L', "50", "", -1},
    VL("bdcampo14_4106", 8), VL("bdvlrcontab_4106", 17), ZE(17), VL("bdcampo17_4106", 17), ZE(17),
    VL("bdcampo17_4106", 17), DT("BDDATAEMISSAO")};
const std::vector<TDef> c4111 = {
    TX("BDMODELOSTR", 2), TX("BDSERIE", 5), IN("BDNUMDOC", 9), DT("BDDATAEMISSAO"), VL("bdaliqpis", 5),
    VL("BDVLRCONTAB", 17), VL("BDVLRPIS", 17), VL("bdaliqcofins", 5), VL("BDVLRCONTAB", 17), VL("BDVLRCOFINS", 17),
    VL("bdaliqir", 5), VL("BDVLRCONTAB", 17), VL("bdvlrir", 17), VL("bdaliqcsocial", 5), VL("BDVLRCONTAB", 17),
    VL("BDVLRCSOCIAL", 17)};
const std::vector<TDef> c4111Fim = {VL("bdbretinss", 17), VL("BDRETINSS", 17)};
const std::vector<TDef> c4113Fim = {ZE(17), ZE(17), ZE(5), ZE(17), ZE(17)};
const std::vector<TDef> c4112Meio = {VL("bdaliqpis", 5), VL("BDVLRCONTAB", 17), VL("BDVLRPIS", 17),
                                     VL("bdaliqcofins", 5), VL("BDVLRCONTAB", 17), VL("BDVLRCOFINS", 17),
                                     VL("bdaliqcsocial", 5), VL("BDVLRCONTAB", 17), VL("BDVLRCSOCIAL", 17),
                                     ZE(17), ZE(17)};
const std::vector<TDef> c4114 = {
    TX("BDMODELOSTR", 2), TX("BDSERIE", 5), IN("BDNUMDOC", 9), DT("BDDATAEMISSAO"), {"BDCGCTER", 14, 'S', 'L', " ", cDoc, -1},
    VL("bdaliqpis", 5), VL("BDVLRpisret", 17), VL("BDVLRPIS", 17), VL("bdaliqcofins", 5), VL("BDVLRcofinsret", 17),
    VL("BDVLRCOFINS", 17), VL("bdaliqir", 5), ZE(17), VL("bdvlrir", 17), VL("bdaliqcsocial", 5),
    VL("BDVLRcsllret", 17), VL("BDVLRCSOCIAL", 17), ZE(17), ZE(17)};

#undef TX
#undef NU
#undef DT
#undef VL
#undef VC
#undef ZE
#undef BR
#undef IN

void Junta(std::vector<TDef>& prDestino, const std::vector<TDef>& prOrigem) {
  prDestino.insert(prDestino.end(), prOrigem.begin(), prOrigem.end());
}

TFieldType Tipo(char c) {
  switch (c) {
    case 'I': return ftInteger;
    case 'F': return ftFloat;
    case 'D': return ftDate;
    case 'U': return ftUnknown;
    default: return ftString;
  }
}

// The columns of the five screen products of the goods lines, in the order they are read.
const char* const cColunasProdutos[] = {"bdprodtelecom", "bdprodfrete", "bdprodenergia", "bdprodagua", "bdprodgenerico"};
const char* const cColunaServico[] = {"bdprodservico"};

std::string Referencia(int prRef) { return IntToStr(prRef); }

Variant TextoOuNulo(const Variant& prValor) {
  if (prValor.IsNull()) return Variant();
  return Variant(prValor.AsString());
}

}  // namespace uExportacaoSVADBMGR_

TExportacaoSVADBMGR::~TExportacaoSVADBMGR() = default;

TExportacaoSVADBMGR* TExportacaoSVADBMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TExportacaoSVADBMGR(prOwner, "dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "");
  w->Inicializa();
  return w;
}

bool TExportacaoSVADBMGR::Inicializa() {
  TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  FProdEnergia = FProdFrete = FProdTelecom = FProdAgua = FProdGenerico = FProdServico = Variant(1);
  FLista.clear();
  FGerador = nullptr;
  FGrupoEmp = FGrupoRef = FGrupoTipoReg = nullptr;
  FGrupoFim = nullptr;
  FTipoExp = tESinco;
  FFirstHeader = false;
  FRefAtu = 0;
  FTipoRegFixo.clear();
  wContTotal = wContAtual = 0;
  return true;
}

std::string TExportacaoSVADBMGR::NomeArquivo(int prEmpresa, const std::string& prReferencia, const std::string& prTipoReg) {
  return "SVA_" + PadLeft(IntToStr(prEmpresa), 6, '0') + "_" + prReferencia + "_" + prTipoReg + ".TXT";
}

int TExportacaoSVADBMGR::GetTotalLinhas() const {
  int w = 0;
  for (const auto& l : FLinhas) w += l.second;
  return w;
}

std::vector<int> TExportacaoSVADBMGR::Empresas() const {
  if (!GetCodEmp()) return {};
  std::vector<int> w = GetCodEmp()->GetListaSelecionados();
  if (w.empty() && GetCodEmp()->GetCodigo() > 0) w.push_back(GetCodEmp()->GetCodigo());
  return w;
}

// The companies chosen as the condition the procedures read (their codes only), Null when none.
Variant TExportacaoSVADBMGR::CondicaoEmpresa() const {
  if (Empresas().empty()) return Variant();
  const std::string w = GetCodEmp()->GetSQLMultiSelectString("t.bdcodemp").Texto();
  if (Trim(w).empty()) return Variant();
  return Variant(w);
}

int TExportacaoSVADBMGR::RefIni() const {
  const int w = GetDataIni() ? GetDataIni()->GetData_AnoMesBD() : 0;
  if (w <= 0) throw Exception("Data inicial inválida.");
  return w;
}

int TExportacaoSVADBMGR::RefFim() const {
  const int w = GetDataFim() ? GetDataFim()->GetData_AnoMesBD() : 0;
  if (w <= 0) throw Exception("Data final inválida.");
  return w;
}

TExportacaoSVADBMGR::TConsultaRegistro TExportacaoSVADBMGR::Consulta(const std::string& prRegistro) const {
  namespace n = uExportacaoSVADBMGR_;
  TConsultaRegistro c;
  const bool wMes = FRefAtu != 0;
  const Variant wIni(wMes ? FRefAtu : RefIni());
  const Variant wFim(wMes ? FRefAtu : RefFim());
  const Variant wCond = CondicaoEmpresa();
  const std::string wOrdem = wMes ? std::string() : std::string(" order by bdcodemp, bdreflan ");
  auto Produtos = [&](std::vector<Variant>& v) {
    for (const Variant* p : {&FProdFrete, &FProdEnergia, &FProdAgua, &FProdTelecom, &FProdGenerico})
      v.push_back(n::TextoOuNulo(*p));
  };
  auto Flags = [](const char* a, const char* b) { return std::vector<Variant>{Variant(a), Variant(b)}; };
  auto Junta = [](std::vector<Variant> a, const std::vector<Variant>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  if (prRegistro == "4.3.1" || prRegistro == "4.11.1" || prRegistro == "4.11.3") {
    const auto f = prRegistro == "4.3.1" ? Flags("TRUE", "TRUE") : prRegistro == "4.11.1" ? Flags("FALSE", "TRUE") : Flags("TRUE", "FALSE");
    c.SQL = "select * from OKA_SP_SVA_431(?, ?, ?, ?, ?)" + wOrdem;
    c.Valores = Junta({wCond, wIni, wFim}, f);
  } else if (prRegistro == "4.3.2" || prRegistro == "4.10.1" || prRegistro == "4.10.4") {
    const auto f = prRegistro == "4.3.2" ? Flags("TRUE", "TRUE") : prRegistro == "4.10.1" ? Flags("FALSE", "TRUE") : Flags("TRUE", "FALSE");
    c.SQL = "select * from OKA_SP_SVA_432(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)" + wOrdem;
    c.Valores = Junta({wCond, wIni, wFim}, f);
    Produtos(c.Valores);
  } else if (prRegistro == "4.3.3") {
    c.SQL = "select * from OKA_SP_SVA_433(?, ?, ?)";
    c.Valores = {wCond, wIni, wFim};
  } else if (prRegistro == "4.3.4") {
    c.SQL = "select * from OKA_SP_SVA_434(?, ?, ?, ?, ?, ?, ?, ?)";
    c.Valores = {wCond, wIni, wFim};
    Produtos(c.Valores);
  } else if (prRegistro == "4.3.5") {
    c.SQL = "select * from OKA_SP_SVA_SERVICOS_MOV(?, ?, ?, ?)";
    c.Valores = {wCond, Variant(), wIni, wFim};
  } else if (prRegistro == "4.3.6") {
    c.SQL = "select * from OKA_SP_SVA_SERVICOS_ITENS(?, ?, ?, ?, ?)";
    c.Valores = {wCond, Variant(), wIni, wFim, n::TextoOuNulo(FProdServico)};
  } else if (prRegistro == "4.3.10") {
    // Summed by day and product; also by the PIS and COFINS rates, which are kept, not added.
    c.SQL =
        "select bdcodemp, bdreflan, bddataredz, bdncmprod, bdtiporeg, bdcodprod, bdaliqicms, bdaliqpis, "
        "bdaliqcofins, sum(bdvlrtotpro) bdvlrtotpro, sum(bdqtditem) bdqtditem, sum(bdcampo8) bdcampo8, "
        "sum(bdvlrpis) bdvlrpis, sum(bdvlrcofins) bdvlrcofins from OKA_SP_SVA_4310_TREDZ(?, ?, ?) "
        "group by bdcodemp, bdreflan, bddataredz, bdncmprod, bdtiporeg, bdcodprod, bdaliqicms, bdaliqpis, "
        "bdaliqcofins order by bdcodemp, bddataredz, bdcodprod";
    c.Valores = {wCond, wIni, wFim};
  } else if (prRegistro == "4.4.1" || prRegistro == "4.4.2") {
    const bool w441 = prRegistro == "4.4.1";
    TTextoSQL s;
    if (w441)
      s << "select sva.bdcodemp, movsai.bdreflan, '4_4_1' bdtiporeg, movsai.bdmodelo, modlan.bdmodelostr, movsai.bdserie, "
           "movsai.bdnumdocini, movsai.bddataemissao, sva.bdnumregistro, sva.bdnumdeclaracao from OKA_EMP_TMOVSAIEXP sva "
           "left join OKA_EMP_TMOVSAIITENS itens on (itens.bdcodemp = sva.bdcodemp and itens.bdchave = sva.bdchave and "
           "itens.bdordem = sva.bdordem) left join OKA_EMP_TMOVSAI movsai on (movsai.bdcodemp = itens.bdcodemp and "
           "movsai.bdchave = itens.bdchave) left join OKA_BASE_TTABMODELOLAN modlan on (modlan.bdmodelo = movsai.bdmodelo) "
           "where movsai.bdreflan >= ? and movsai.bdreflan <= ?";
    else
      s << "select sva.bdcodemp, movent.bdreflan, '4_4_2' bdtiporeg, movent.bdmodelo, modlan.bdmodelostr, movent.bdserie, "
           "movent.bdnumdocini, movent.bddataemissao, sva.bdnumdi from OKA_EMP_TMOVENTSVA sva left join OKA_EMP_TMOVENT "
           "movent on (movent.bdcodemp = sva.bdcodemp and movent.bdchave = sva.bdchave) left join OKA_BASE_TTABMODELOLAN "
           "modlan on (modlan.bdmodelo = movent.bdmodelo) where movent.bdreflan >= ? and movent.bdreflan <= ?";
    if (!Empresas().empty()) s << " and " << GetCodEmp()->GetSQLMultiSelectString("sva.bdcodemp");
    s << " order by 1, 2";
    c.SQL = s.Texto();
    c.Valores = {wIni, wFim};
  } else if (prRegistro == "4.9.1") {
    c.SQL = "select * from OKA_SP_SVA_491(?, ?, ?, ?)";
    c.Valores = {wCond, Variant(), Variant(RefIni()), Variant(RefFim())};
  } else if (prRegistro == "4.9.4") {
    c.SQL = "select * from OKA_SP_SVA_494(?, ?, ?)";
    c.Valores = {wCond, Variant(RefIni()), Variant(RefFim())};
  } else if (prRegistro == "4.9.5") {
    c.SQL = "select * from OKA_SP_SVA_495(?, ?, ?, ?)";
    c.Valores = {wCond, Variant(RefIni()), Variant(RefFim()), Variant(RetListaProd())};
  }
  return c;
}

std::vector<TExportacaoSVADBMGR::TCampo> TExportacaoSVADBMGR::Campos(const std::string& prRegistro) const {
  namespace n = uExportacaoSVADBMGR_;
  std::vector<n::TDef> d;
  const bool wPerDcomp = FTipoExp == tEPerDcomp;
  if (prRegistro == "4.3.1") {
    d = n::c431;
    if (wPerDcomp) n::Junta(d, n::c431PerDcomp);
  } else if (prRegistro == "4.3.2") {
    d = {n::c431[0], n::c431[1], n::c431[2], n::c431[3], n::c431[4]};
    n::Junta(d, n::cItem);
    if (wPerDcomp) d.push_back(n::cCstIpi);
  } else if (prRegistro == "4.3.3") {
    d = n::c433;
  } else if (prRegistro == "4.3.4") {
    d = {n::c433[0], n::c433[1], n::c433[2], n::c433[3], {"BDCGCTER", 14, 'S', 'R', " ", n::cDoc, -1}};
    n::Junta(d, n::cItem);
    if (wPerDcomp) d.push_back(n::cCstIpi);
  } else if (prRegistro == "4.3.5") {
    d = n::c435;
  } else if (prRegistro == "4.3.6") {
    d = n::c436;
  } else if (prRegistro == "4.3.10") {
    d = n::c4310;
  } else if (prRegistro == "4.4.1") {
    d = n::c441;
  } else if (prRegistro == "4.4.2") {
    d = n::c442;
  } else if (prRegistro == "4.9.1") {
    d = n::c491;
  } else if (prRegistro == "4.9.4" || prRegistro == "4.9.5") {
    d = prRegistro == "4.9.4" ? n::c494 : n::c495;
  } else if (prRegistro == "4.10.1") {
    d = n::c4101;
  } else if (prRegistro == "4.10.2") {
    d = n::c4102;
  } else if (prRegistro == "4.10.3") {
    d = n::c4103;
  } else if (prRegistro == "4.10.4") {
    d = n::c4104;
  } else if (prRegistro == "4.10.5") {
    d = n::c4105;
  } else if (prRegistro == "4.10.6") {
    d = n::c4106;
  } else if (prRegistro == "4.11.1" || prRegistro == "4.11.3") {
    d = n::c4111;
    n::Junta(d, prRegistro == "4.11.1" ? n::c4111Fim : n::c4113Fim);
  } else if (prRegistro == "4.11.2" || prRegistro == "4.11.5") {
    d = {n::c435[0], n::c435[1], n::c435[2]};
    if (prRegistro == "4.11.5") d.push_back({"BDCGCTER", 14, 'S', 'R', " ", n::cDoc, -1});
    n::Junta(d, n::c4112Meio);
  } else if (prRegistro == "4.11.4") {
    d = n::c4114;
  }
  std::vector<TCampo> w;
  w.reserve(d.size());
  for (const n::TDef& x : d) {
    TCampo c;
    c.Nome = x.Nome;
    c.Tamanho = x.Tamanho == n::cNumero ? (FTipoExp == tESinco ? 6 : 9) : x.Tamanho;
    c.Tipo = n::Tipo(x.Tipo);
    c.Alinhamento = x.Alinha == 'R' ? 1 : 0;
    c.Preenchimento = x.Preenche;
    c.Remove = x.Remove;
    c.Casas = x.Casas;
    w.push_back(std::move(c));
  }
  if ((prRegistro == "4.9.4" || prRegistro == "4.9.5") && GetDataIni()) w[0].Preenchimento = "01" + GetDataIni()->GetData_MesAno();
  return w;
}

void TExportacaoSVADBMGR::Progresso() {
  if (!FBarra) return;
  FBarra->setSecondaryStatusProgress(wContTotal > 0 ? wContAtual * 100 / wContTotal : 0);
}

void TExportacaoSVADBMGR::AddLista(const std::string& prCodigo) {
  for (const std::string& s : FLista)
    if (s == prCodigo) return;
  FLista.push_back(prCodigo);
}

void TExportacaoSVADBMGR::VerificaProdutosTela(const char* const* prColunas, int prN, const char* prCodigo) {
  if (FDados->IsEmpty()) return;
  for (FDados->First(); !FDados->Eof(); FDados->Next()) {
    bool wTela = false;
    for (int i = 0; i < prN && !wTela; ++i) wTela = FDados->Value(prColunas[i]).AsStringDef() == "TRUE";
    if (wTela) AddLista(FDados->Value(prCodigo).AsStringDef());
  }
  FDados->First();
}

std::string TExportacaoSVADBMGR::RetListaProd() const {
  std::string w;
  for (const std::string& s : FLista) w += "," + s;
  if (!w.empty()) w.erase(0, 1);
  return w;
}

// The lines of one register run, each into the file of its company, month and register: written as
// they come into a work name beside the file, renamed when the register ends (a failure removes the
// work files; the files of earlier registers stay).
class TExportacaoSVADBMGR::TSaida {
public:
  TSaida(TExportacaoSVADBMGR& prDono, const std::string& prRegistro, const std::vector<TCampo>& prCampos)
      : FDono(prDono), FRegistro(prRegistro) {
    for (const TCampo& c : prCampos) {
      TFieldExportacao_KVT* f = FCampos.Add();
      f->SetFieldName(c.Nome);
      f->SetFieldLength(c.Tamanho);
      f->SetFieldAlignment(c.Alinhamento);
      f->SetFieldType(c.Tipo);
      f->SetPreenchimento(c.Preenchimento);
      f->SetCharAIgnorar(c.Remove);
      if (c.Casas >= 0) f->SetCasasDecimaisCampo(c.Casas);
    }
    FFinal = prRegistro.rfind("4.9.", 0) == 0;
    if (FFinal) FPeriodo = IntToStr(FDono.RefIni()) + "_" + IntToStr(FDono.RefFim());
    const std::string w = FDono.FGerador->ArquivoExportacao().GetDirPadrao();
    FPasta = w.empty() ? std::filesystem::path(".") : std::filesystem::path(w);
  }
  ~TSaida() {
    for (auto& a : FArquivos) {
      if (a.second.Stream.is_open()) a.second.Stream.close();
      std::error_code e;
      if (!FConcluida) std::filesystem::remove(a.second.Trabalho, e);
    }
  }
  TSaida(const TSaida&) = delete;
  TSaida& operator=(const TSaida&) = delete;

  // The line of the current row of prDados.
  void Linha(const TClientDataSet& prDados) {
    std::string wLinha;
    int wNegativos = 0;
    for (int i = 0; i < FCampos.Count(); ++i) {
      bool wNegativo = false;
      wLinha += TFormatacaoExportacao::FormataCampo(*FCampos.Items(i), &prDados, &wNegativo);
      if (wNegativo) ++wNegativos;
    }
    const int wEmp = static_cast<int>(prDados.Value("BDCODEMP").AsInt64Def());
    const std::string wRef =
        FFinal ? FPeriodo
               : IntToStr(FDono.FRefAtu != 0 ? FDono.FRefAtu : static_cast<int>(prDados.Value("BDREFLAN").AsInt64Def()));
    const std::string wTipo = !FDono.FTipoRegFixo.empty() ? FDono.FTipoRegFixo : Trim(prDados.Value("BDTIPOREG").AsStringDef());
    const std::string wNome = NomeArquivo(wEmp, wRef, wTipo);
    auto it = FArquivos.find(wNome);
    if (it == FArquivos.end()) {
      it = FArquivos.try_emplace(wNome).first;
      it->second.Final = (FPasta / wNome).string();
      it->second.Trabalho = it->second.Final + ".parcial";
      it->second.Stream.open(it->second.Trabalho, std::ios::binary | std::ios::trunc);
      if (!it->second.Stream) throw Exception("Não foi possível gravar o arquivo " + it->second.Final + ".");
      FOrdem.push_back(wNome);
    }
    it->second.Stream << Utf8ToWin1252(wLinha) << "\r\n";
    // Counted under the register of the line's file (4.3.5 and 4.3.8 share one run).
    const std::string wRegistro = wTipo.empty() ? FRegistro : StringReplace(wTipo, "_", ".", {rfReplaceAll});
    if (wNegativos > 0) FDono.FNegativos[wRegistro] += wNegativos;
    auto l = std::find_if(FDono.FLinhas.begin(), FDono.FLinhas.end(), [&](const auto& x) { return x.first == wRegistro; });
    if (l == FDono.FLinhas.end()) FDono.FLinhas.emplace_back(wRegistro, 1);
    else ++l->second;
  }

  // Every file of the register complete: each takes its name.
  void Conclui() {
    for (const std::string& n : FOrdem) {
      TArquivo& a = FArquivos.at(n);
      a.Stream.close();
      if (!a.Stream) throw Exception("Não foi possível gravar o arquivo " + a.Final + ".");
      std::filesystem::rename(a.Trabalho, a.Final);
      FDono.FArquivos.push_back(a.Final);
    }
    FConcluida = true;
  }

private:
  struct TArquivo {
    std::string Final, Trabalho;
    std::ofstream Stream;
  };
  TExportacaoSVADBMGR& FDono;
  std::string FRegistro;
  TListaFieldsExportacao_KVT FCampos;
  bool FFinal = false;
  std::string FPeriodo;
  std::filesystem::path FPasta;
  std::map<std::string, TArquivo> FArquivos;
  std::vector<std::string> FOrdem;
  bool FConcluida = false;
};

void TExportacaoSVADBMGR::Escreve(const std::string& prRegistro, const std::vector<TCampo>& prCampos,
                                  const TConsultaRegistro& prConsulta, bool prProdutos) {
  namespace n = uExportacaoSVADBMGR_;
  TSaida wSaida(*this, prRegistro, prCampos);
  if (prConsulta.SQL.empty()) {
    wSaida.Conclui();
    return;
  }
  // Row by row: one row in the dataset at a time.
  TConsultaPreparada q(TConexaoBanco::Atual(), prConsulta.SQL);
  std::vector<std::string> wNomes;
  auto wPorLinha = [&](std::vector<Variant>& prLinha) {
    if (wNomes.empty()) {
      wNomes = q.NomesColunas();
      FDados->Close();
      FDados->ClearFieldDefs();
      FDados->ClearIndexDefs();
      for (const std::string& c : wNomes) FDados->AddFieldDef(c, ftUnknown);
      FDados->CreateDataSet();
      FDados->SetLogChanges(false);
    }
    FDados->EmptyDataSet();
    FDados->Append();
    for (size_t i = 0; i < wNomes.size() && i < prLinha.size(); ++i) FDados->SetValue(wNomes[i], std::move(prLinha[i]));
    FDados->Post();
    FDados->First();
    if (prProdutos) {
      if (prRegistro == "4.3.6")
        VerificaProdutosTela(n::cColunaServico, 1, "bdcodatvm");
      else
        VerificaProdutosTela(n::cColunasProdutos, 5, "bdcodprod");
    }
    wSaida.Linha(*FDados);
  };
  if (!q.Percorre(prConsulta.Valores, wPorLinha)) throw Exception("Valor longo demais para a consulta do registro.");
  FDados->Close();
  wSaida.Conclui();
}

void TExportacaoSVADBMGR::Registro(const std::string& prRegistro, const std::string& prTipoRegFixo, bool prSoPerDcomp,
                                   const std::string& prRotuloPreparo, const std::string& prRotuloExporta) {
  namespace n = uExportacaoSVADBMGR_;
  if (prSoPerDcomp) {
    if (FTipoExp == tESinco) return;
    FTipoRegFixo = prTipoRegFixo;
  }
  if (FBarra) FBarra->setSecondaryStatusLabel(prRotuloPreparo);
  Progresso();
  FFirstHeader = true;
  const TConsultaRegistro c = Consulta(prRegistro);
  // A register without a query of its own writes the rows of the one before it again: its query
  // is run again rather than its rows kept, so that memory does not grow with the month.
  const bool wPropria = !c.SQL.empty();
  if (wPropria) FConsultaAnterior = c;
  ++wContAtual;
  Progresso();
  if (FBarra) {
    FBarra->ProcessMessages();
    FBarra->setSecondaryStatusLabel(prRotuloExporta);
  }
  Escreve(prRegistro, Campos(prRegistro), FConsultaAnterior,
          wPropria && (prRegistro == "4.3.2" || prRegistro == "4.3.4" || prRegistro == "4.3.6"));
}

bool TExportacaoSVADBMGR::CanceladoApos(const std::string& prMensagem) {
  ++wContAtual;
  Progresso();
  if (!FBarra || !FBarra->getCancel()) return false;
  FCancelado = true;
  FBarra->Finalize();
  MessageDlgKVT(prMensagem, mtInformation, {mbOK}, 0);
  return true;
}

void TExportacaoSVADBMGR::ExportaMovimento(int prRef) {
  FRefAtu = prRef;
  FTipoRegFixo.clear();
  const std::string cAposRegistro = "Processo cancelado pelo usuário após exportação do registro ";
  struct TPasso {
    const char* Registro;
    const char* TipoRegFixo;  // empty: a register 4.3.x or 4.4.x, which clears it
    const char* Cancelamento;  // nullptr: the register's own message
    const char* Preparo;
    const char* Exporta;
  };
  static const TPasso cPassos[] = {
      {"4.3.1", "", nullptr, nullptr, nullptr},
      {"4.11.1", "4_11_1", nullptr, nullptr, nullptr},
      {"4.11.3", "4_11_3", nullptr, nullptr, nullptr},
      {"4.3.2", "", nullptr, nullptr, nullptr},
      {"4.10.1", "4_10_1", nullptr, nullptr, nullptr},
      {"4.10.4", "4_10_4", nullptr, nullptr, nullptr},
      {"4.3.3", "", nullptr, nullptr, nullptr},
      {"4.11.4", "4_11_4", nullptr, nullptr, nullptr},
      {"4.3.4", "", nullptr, nullptr, nullptr},
      {"4.10.5", "4_10_5", nullptr, nullptr, nullptr},
      {"4.3.5", "", "Processo cancelado pelo usuário após exportação dos registros 4.3.5 e 4.3.8!",
       "Preparando registros 4.3.5 e 4.3.8 aguarde...", "Exportando registros 4.3.5 e 4.3.8, aguarde..."},
      {"4.11.2", "4_11_2", nullptr, nullptr, nullptr},
      {"4.11.5", "4_11_5", nullptr, nullptr, nullptr},
      {"4.3.6", "", "Processo cancelado pelo usuário após exportação do registros 4.3.6 e 4.3.9!",
       "Preparando registros 4.3.6 e 4.3.9, aguarde...", "Exportando registros 4.3.6 e 4.3.9, aguarde..."},
      {"4.10.2", "4_10_2", nullptr, nullptr, nullptr},
      {"4.10.6", "4_10_6", nullptr, nullptr, nullptr},
      {"4.4.1", "", nullptr, nullptr, nullptr},
      {"4.4.2", "", nullptr, nullptr, nullptr},
      {"4.3.10", "", nullptr, nullptr, nullptr},
      {"4.10.3", "4_10_3", nullptr, nullptr, nullptr},
  };
  for (const TPasso& p : cPassos) {
    const std::string wTipo = p.TipoRegFixo;
    if (wTipo.empty()) FTipoRegFixo.clear();
    const std::string wReg = p.Registro;
    Registro(wReg, wTipo, !wTipo.empty(), p.Preparo ? p.Preparo : "Preparando registro " + wReg + ", aguarde...",
             p.Exporta ? p.Exporta : "Exportando registro " + wReg + ", aguarde...");
    if (CanceladoApos(p.Cancelamento ? std::string(p.Cancelamento) : cAposRegistro + wReg + "!")) return;
  }
  FTipoRegFixo.clear();
}

void TExportacaoSVADBMGR::Execute() {
  FArquivos.clear();
  FLinhas.clear();
  FNegativos.clear();
  FLista.clear();
  FCancelado = false;
  FFalha.clear();
  TComponent wDono(nullptr);
  FDados = new TClientDataSet(&wDono);
  FBarra = TfrStatusProcesso::SetCriaBarra(&wDono, tspDoubleProgressCancel);
  struct TFim {
    TExportacaoSVADBMGR* M;
    ~TFim() {
      M->FDados = nullptr;
      M->FBarra = nullptr;
    }
  } wFim{this};
  try {
    if (!FGerador) throw Exception("Gerador do arquivo não informado.");
    FGerador->ArquivoExportacao().SetDirPadrao(GetArquivo() ? Trim(GetArquivo()->Text()) : std::string());
    const int wIni = RefIni();
    const int wFimRef = RefFim();
    const int wMeses = (wFimRef / 100 - wIni / 100) * 12 + (wFimRef % 100 - wIni % 100) + 1;
    FBarra->setProcessCaption("Exportando arquivos para o SVA 3.0 aguarde...");
    int wRef = wIni;
    for (int wPasso = 1; wMeses > 0 && wPasso <= wMeses; ++wPasso) {
      wContTotal = 46;
      wContAtual = 1;
      FBarra->setPrimaryStatusLabel(" Referência: " + PadLeft(IntToStr(wRef % 100), 2, '0') + "/" + IntToStr(wRef / 100));
      FBarra->setPrimaryStatusProgress(wPasso * 100 / wMeses);
      FBarra->setSecondaryStatusLabel(" Exportando arquivos... ");
      Progresso();
      ExportaMovimento(wRef);
      if (FCancelado) break;
      wRef = wRef % 100 == 12 ? (wRef / 100 + 1) * 100 + 1 : wRef + 1;
    }
    // A period whose last month comes before its first makes no pass and no 4.9.x.
    if (!FCancelado && wMeses > 0) {
      FRefAtu = 0;
      FTipoRegFixo.clear();
      for (const char* r : {"4.9.1", "4.9.4", "4.9.5"}) {
        const std::string wReg = r;
        Registro(wReg, "", false, "Preparando registro " + wReg + ", aguarde...", "Exportando registro " + wReg + ", aguarde...");
        if (CanceladoApos("Processo cancelado pelo usuário após exportação do registro " + wReg + "!")) break;
      }
    }
  } catch (const Exception& e) {
    FFalha = e.Message();
    FBarra->Finalize();
    MessageDlgKVT("Ocorreu um erro ao exportar o arquivo !\rErro: " + e.Message(), mtInformation, {mbOK}, 0);
  }
  FBarra->Finalize();
  if (FArquivos.empty()) {
    MessageDlgKVT("Nenhum arquivo exportado!", mtInformation, {mbOK}, 0);
  } else if (FCancelado || !FFalha.empty()) {
    // After a cancel or an error the files written stay; they are named instead of a success.
    std::string w;
    for (const std::string& a : FArquivos) w += (w.empty() ? "" : ", ") + std::filesystem::path(a).filename().string();
    MessageDlgKVT("Exportação não concluída; arquivo(s) gravado(s): " + w + ".", mtInformation, {mbOK}, 0);
  } else {
    DlgInfOk("Exportação realizada com sucesso!");
  }
}

}  // namespace escrita
