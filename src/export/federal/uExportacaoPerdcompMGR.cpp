#include "export/federal/uExportacaoPerdcompMGR.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <tuple>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

// One withheld amount of kinds 3 to 5: the payer, whether it is a public body, the revenue code and
// the amount.
struct TExportacaoPerdcompMGR::TRetencao {
  std::string CGCTer;
  int Orgao = 0;
  int Codigo = 0;
  Currency Valor;
};

namespace uExportacaoPerdcompMGR_ {

using TLinhaSQLPd = std::vector<Variant>;

std::string DigitosPd(const std::string& s) { return TString_KVT::GetRetornaSoNumeros(s); }
std::string EsqPd(const std::string& s, int n, char c) { return TStrings_Padrao_KVT_Unificado::GetPreencheEsquerda(s, n, c); }
std::string DirPd(const std::string& s, int n) {
  std::string w = s;
  if (static_cast<int>(w.size()) < n) w.append(static_cast<size_t>(n) - w.size(), ' ');
  return w;
}
std::string BrancosPd(int n) { return std::string(static_cast<size_t>(n), ' '); }
std::string TextoPd(const Variant& v) { return v.IsNull() ? std::string() : Trim(v.AsString()); }
Currency ValorPd(const Variant& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }
int InteiroPd(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64()); }
TDateTime DataPd(const Variant& v) { return v.IsNull() ? TDateTime() : v.AsDateTime(); }
std::string DataDMAPd(const Variant& v) {
  const TDateTime d = DataPd(v);
  return d.IsEmpty() ? std::string("00000000") : FormatDateTime("ddmmyyyy", d);
}
// A revenue code as a number, whatever its zeros ("0588" and "588" are one code); 0 when it is not
// a number.
int CodigoPd(const Variant& v) {
  int w = 0;
  const std::string t = DigitosPd(TextoPd(v));
  return !t.empty() && t.size() <= 6 && TryStrToInt(t, w) ? w : 0;
}
bool NaListaPd(int prCodigo, std::initializer_list<int> prLista) {
  for (int c : prLista)
    if (c == prCodigo) return true;
  return false;
}
// A CPF, masked or not: eleven digits.
bool IsCPFPd(const std::string& prDocumento) { return DigitosPd(prDocumento).size() == 11; }

const std::initializer_list<int> cListaIRPd = {916,  1708, 1895, 3249, 3251, 3277, 3426, 5204, 5232, 5273,
                                             5557, 5706, 5928, 5936, 5944, 6800, 6813, 6826, 6839, 8045,
                                             8468, 9385, 6147, 6175, 6188, 6190, 6256, 6875, 6883, 8726,
                                             8739, 8754, 8767, 8770, 8835, 8848, 8850};
const std::initializer_list<int> cListaIRMensalPd = {3280, 588};
const std::initializer_list<int> cListaCSLLPd = {5952, 5987, 4085, 4397, 6147, 6175, 6188, 6190, 6228, 6875, 6883,
                                               8726, 8739, 8754, 8767, 8770, 8835, 8848, 8850, 8863, 9060};
const std::initializer_list<int> cListaINSSPd = {2631, 2658, 2640, 2682};

// The regime in force at the document's month (alias MOV), from the company's parameter history:
// prCampo 0 income tax, 1 income tax on the taker side, 2 the other contributions; no row: at issue.
TTextoSQL RegimePd(int prCampo) {
  TTextoSQL w("coalesce((select first 1 ");
  if (prCampo == 0)
    w << "E.BDTIPOAPURACAORETIR";
  else if (prCampo == 1)
    w << "E.BDTIPOAPURACAORETIRTOM";
  else
    w << "E.BDTIPOAPURACAORET";
  w << " from OKA_BASE_TEMPPARGER E where E.BDCODEMP = MOV.BDCODEMP and E.BDREFEMP <= MOV.BDREFLAN order by "
       "E.BDCODEMP, E.BDREFEMP desc), 0)";
  return w;
}

std::vector<TLinhaSQLPd> ConsultaPd(const TTextoSQL& prSQL) { return TConexaoBanco::Atual().ConsultaSQL(prSQL.Texto()); }

}  // namespace uExportacaoPerdcompMGR_

using namespace uExportacaoPerdcompMGR_;

TExportacaoPerdcompMGR::~TExportacaoPerdcompMGR() { SetInconsistencias_KVT(nullptr); }

TExportacaoPerdcompMGR* TExportacaoPerdcompMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoPerdcompMGR>(prOwner, "dmYKEmpresaConsulta", "TBOKA_INT_TDACON", "OKA_INT_TDACON", 0,
                                         tpTable, "");
}

bool TExportacaoPerdcompMGR::Inicializa() {
  const bool w = TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  FPARGER = nullptr;
  TipoExp = 0;
  Trimestre = 0;
  FVerOrgaoPublico = false;
  return w;
}

void TExportacaoPerdcompMGR::SetInconsistencias_KVT(TInconsistencias_KVT* prLista) {
  TrocaReferencia(this, FInconsistencias, prLista);
}

void TExportacaoPerdcompMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TIntegracao_Empresa_DataIniFim_DBMGR::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FInconsistencias) FInconsistencias = nullptr;
}

// ---- periods and formats

int TExportacaoPerdcompMGR::Ano() const { return GetDataIni() ? GetDataIni()->GetData_AnoMesBD() / 100 : 0; }

bool TExportacaoPerdcompMGR::Periodo(TDateTime& prIni, TDateTime& prFim) const {
  const int a = Ano();
  if (Trimestre < 0 || Trimestre > 4 || a < 1) return false;
  const int wMesIni = Trimestre == 4 ? 1 : Trimestre * 3 + 1;
  const int wMesFim = Trimestre == 4 ? 12 : Trimestre * 3 + 3;
  prIni = EncodeDate(a, wMesIni, 1);
  prFim = EndOfTheMonth(EncodeDate(a, wMesFim, 1));
  return true;
}

void TExportacaoPerdcompMGR::Mes(TDateTime& prIni, TDateTime& prFim) const {
  const int r = GetDataIni() ? GetDataIni()->GetData_AnoMesBD() : 0;
  prIni = EncodeDate(r / 100, r % 100, 1);
  prFim = EndOfTheMonth(prIni);
}

std::string TExportacaoPerdcompMGR::fRetPeriodo() const {
  TDateTime i, f;
  if (!Periodo(i, f)) return std::string();
  return "'" + FormatDateTime("mm-dd-yyyy", i) + "' and '" + FormatDateTime("mm-dd-yyyy", f) + "'";
}

std::string TExportacaoPerdcompMGR::GetTrimestreArquivo() const {
  if (Trimestre < 0 || Trimestre > 3) return std::string();
  return "T0" + IntToStr(Trimestre + 1);
}

std::string TExportacaoPerdcompMGR::fTrimestreInicio() const {
  TDateTime i, f;
  return Periodo(i, f) ? FormatDateTime("dd/mm/yyyy", i) : std::string();
}

std::string TExportacaoPerdcompMGR::fTrimestreFinal() const {
  TDateTime i, f;
  return Periodo(i, f) ? FormatDateTime("dd/mm/yyyy", f) : std::string();
}

std::string TExportacaoPerdcompMGR::TamanhoMax(const std::string& prTexto, int prTamMax) {
  if (static_cast<int>(prTexto.size()) <= prTamMax) return prTexto;
  return prTexto.substr(prTexto.size() - 9);
}

std::string TExportacaoPerdcompMGR::Valor14(Currency prValor) {
  return EsqPd(DigitosPd(prValor.ToFixed(2, ',')), 14, '0');
}

std::string TExportacaoPerdcompMGR::Trunca(Currency prValor) {
  const int64_t wCentavos = std::llabs(prValor.Raw()) / 100;
  return EsqPd(std::to_string(wCentavos), 14, '0');
}

std::string TExportacaoPerdcompMGR::ValorA(Currency prValor) { return prValor.ToFixed(2, ','); }

void TExportacaoPerdcompMGR::Salva(const std::string& prNome, const std::vector<std::string>& prLinhas,
                                  bool& prExportado, bool& prSucesso) {
  if (prLinhas.empty()) return;
  prExportado = true;
  FLinhas += static_cast<int>(prLinhas.size());
  const std::string wCaminho = CaminhoDestino(prNome);
  try {
    const bool w = SalvarArquivoPorPartes(wCaminho, [&](std::ostream& o) {
      for (const std::string& l : prLinhas) o << Utf8ToWin1252(l) << "\r\n";
    });
    if (!w) throw Exception("a pasta não existe");
    FArquivosGravados.push_back(wCaminho);
  } catch (const std::exception& e) {
    prSucesso = false;
    FArquivosComErro.push_back(wCaminho);
    if (FInconsistencias) FInconsistencias->Add_Erro("Arquivo " + wCaminho + " não gravado: " + e.what());
  }
}

// ---- the run

void TExportacaoPerdcompMGR::Execute() {
  FArquivosGravados.clear();
  FArquivosComErro.clear();
  FLinhas = 0;
  FErro.clear();
  if (FInconsistencias && !GetSequenciaRelatorioAtiva()) FInconsistencias->Clear();
  std::unique_ptr<TTPARGERMGR> wParGer(TTPARGERMGR::CreateMgr(nullptr));
  FPARGER = wParGer.get();
  struct TSoltaParGer {
    TTPARGERMGR*& P;
    ~TSoltaParGer() { P = nullptr; }
  } wSolta{FPARGER};
  bool wExportado = false, wSucesso = true;
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, tspDoubleProgressCancel));
  struct TFimStatus {
    TfrStatusProcesso* S;
    ~TFimStatus() { S->Finalize(); }
  } wFimStatus{wStatus.get()};
  wStatus->setProcessCaption("Exportando PER/DCOMP, aguarde...");
  try {
    const bool wTrimestral = TipoExp == 0 || TipoExp == 1 || TipoExp == 3 || TipoExp == 4 || TipoExp == 6;
    const bool wMensal = TipoExp == 2 || TipoExp == 5;
    if ((wTrimestral || wMensal) && (!GetDataIni() || GetDataIni()->GetData_AnoMesBD() <= 0))
      throw Exception("Período não informado: dê o ano (ou o mês) da exportação.");
    if (wTrimestral && (Trimestre < 0 || Trimestre > 4))
      throw Exception("Trimestre inválido: " + IntToStr(Trimestre) + " (0 a 3 para um trimestre, 4 para o ano).");
    if (TipoExp == 1 && R21 &&
        (RefIni < 190001 || RefFim < 190001 || RefIni % 100 < 1 || RefIni % 100 > 12 || RefFim % 100 < 1 ||
         RefFim % 100 > 12 || RefFim < RefIni || RefIni > 999912 || RefFim > 999912))
      throw Exception("Referências do R21 inválidas: " + IntToStr(RefIni) + " a " + IntToStr(RefFim) +
                      " (AAAAMM, a primeira antes da última).");
    FCodEmpresa = GetCodEmp() ? GetCodEmp()->GetCodigo() : 0;
    if (FCodEmpresa <= 0 && GetCodEmp() && !GetCodEmp()->GetListaSelecionados().empty())
      FCodEmpresa = GetCodEmp()->GetListaSelecionados().front();
    FCNPJ.clear();
    if (FCodEmpresa > 0 && (wTrimestral || wMensal)) {
      TTextoSQL e("select BDCNPJEMP from TEMPRESAS where BDCODEMP = ");
      e << FCodEmpresa;
      const auto r = ConsultaPd(e);
      if (r.empty()) throw Exception("Empresa " + IntToStr(FCodEmpresa) + " não cadastrada.");
      FCNPJ = TextoPd(r[0][0]);
      wStatus->setPrimaryStatusLabel("Empresa: " + IntToStr(FCodEmpresa));
      FVerOrgaoPublico = TipoExp == 3 && FPARGER->GetIRRFOrgaoPublico();
      switch (TipoExp) {
        case 0: Exporta_TipoExp_0(wExportado, wSucesso); break;
        case 1: Exporta_TipoExp_1(wExportado, wSucesso); break;
        case 2: Exporta_TipoExp_2(wExportado, wSucesso); break;
        case 3:
        case 5: Exporta_TipoExp_3_5(wExportado, wSucesso); break;
        case 4: Exporta_TipoExp_4(wExportado, wSucesso); break;
        case 6: Exporta_TipoExp_6(wExportado, wSucesso); break;
        default: break;
      }
    }
    if (wSucesso) DlgInfOk(wExportado ? "Arquivo(s) Exportado(s) com sucesso!" : "Nenhum arquivo Exportado!");
  } catch (const EInterrompido&) {
    throw;
  } catch (const std::exception& e) {
    FErro = e.what();
    DlgInfOk(std::string("Ocorreu um erro ao executar o processo: ") + e.what());
  }
}

// ---- kind 0: export notes A1 to A4

std::string TExportacaoPerdcompMGR::GetSQLTipoExp0() const {
  TDateTime i, f;
  Periodo(i, f);
  TTextoSQL w("select SAI.BDDATAEMISSAO, SAI.BDNUMDOCINI, SAI.BDSERIE, SAI.BDVALORNOTA, TER.BDNOMETER, TER.BDCGCTER, "
              "PAIS.BDCODFED, PD.BDCODPAIS, coalesce(PD.BDTIPONOTA, 0), PD.BDNRREGISTRO, PD.BDVLRDESPACHO, "
              "PD.BDNRDESPACHO, PD.BDMOEDA from (select * from OKA_EMP_TMOVSAI X where X.BDCODEMP = ");
  w << FCodEmpresa << " and X.BDDATAEMISSAO between ";
  w.Data(i) << " and ";
  w.Data(f) << " and coalesce(X.BDCODSITNF, 0) not in (2, 3, 4, 5)) SAI "
               "left join OKA_EMP_TMOVSERPERDCOMP PD on (PD.BDCODEMP = SAI.BDCODEMP and PD.BDCHAVE = SAI.BDCHAVE) "
               "left join VW_TTERCEIRO TER on (TER.BDCODTER = SAI.BDCODTER) "
               "left join TPAIS PAIS on (PAIS.BDCODPAIS = PD.BDCODPAIS) "
               "order by SAI.BDDATAEMISSAO, SAI.BDCHAVE";
  return w.Texto();
}

void TExportacaoPerdcompMGR::Exporta_TipoExp_0(bool& prExportado, bool& prSucesso) {
  const auto wRows = TConexaoBanco::Atual().ConsultaSQL(GetSQLTipoExp0());
  if (wRows.empty()) return;
  const std::string wCNPJ = DigitosPd(FCNPJ);
  const std::string wAno = EsqPd(IntToStr(Ano()), 4, '0');
  const std::string wBase = "DCP" + wAno.substr(2, 2) + IntToStr(Trimestre + 1);
  auto AnoMes = [](const Variant& v) {
    const TDateTime d = DataPd(v);
    return d.IsEmpty() ? std::string("0") : FormatDateTime("yyyymm", d);
  };
  auto Emissao = [](const Variant& v) {
    const TDateTime d = DataPd(v);
    return d.IsEmpty() ? std::string() : FormatDateTime("dd/mm/yyyy", d);
  };
  auto Junta = [](std::initializer_list<std::string> prCampos) {
    std::string s;
    bool p = true;
    for (const std::string& c : prCampos) {
      if (!p) s += ";";
      s += c;
      p = false;
    }
    return s;
  };
  for (int a = 1; a <= 4; ++a) {
    std::vector<std::string> wLinhas;
    for (const auto& r : wRows) {
      const int wTipo = InteiroPd(r[8]);
      const std::string wRegistro = EsqPd(TextoPd(r[9]), 12, '0');
      if ((a == 1 || a == 2) && wTipo != 0) continue;
      if (a == 3 && wTipo != 1) continue;
      if (a == 4 && wTipo != 2) continue;
      if (a == 1)
        wLinhas.push_back(Junta({wCNPJ, AnoMes(r[0]), TextoPd(r[1]), TextoPd(r[2]), Emissao(r[0]), ValorA(ValorPd(r[3])),
                                 wRegistro}));
      else if (a == 2)
        wLinhas.push_back(Junta({wCNPJ, wRegistro, AnoMes(r[0]), TextoPd(r[4]), EsqPd(TextoPd(r[6]), 3, '0'),
                                 EsqPd(TextoPd(r[11]), 11, '0'), Emissao(r[0]), ValorA(ValorPd(r[10])),
                                 TextoPd(r[12]).substr(0, 3)}));
      else if (a == 3)
        wLinhas.push_back(Junta({wCNPJ, DigitosPd(TextoPd(r[5])), AnoMes(r[0]), TextoPd(r[1]), TextoPd(r[2]), Emissao(r[0]),
                                 ValorA(ValorPd(r[3]))}));
      else
        wLinhas.push_back(
            Junta({DigitosPd(TextoPd(r[5])), AnoMes(r[0]), TextoPd(r[1]), TextoPd(r[2]), Emissao(r[0]), ValorA(ValorPd(r[3]))}));
    }
    Salva(wBase + "A" + IntToStr(a) + ".TXT", wLinhas, prExportado, prSucesso);
  }
}

// ---- kind 1: IPI credit R11, R12, R13, R21

void TExportacaoPerdcompMGR::Exporta_TipoExp_1(bool& prExportado, bool& prSucesso) {
  TDateTime i, f;
  Periodo(i, f);
  const std::string wCNPJ = DigitosPd(FCNPJ);
  const std::string wCabeca = wCNPJ + BrancosPd(14) + wCNPJ;
  const std::string wAno = EsqPd(IntToStr(Ano()), 4, '0');
  const std::string wBase = "PERDCOMP_" + EsqPd(IntToStr(FCodEmpresa), 4, '0') + "_" + wAno + GetTrimestreArquivo();

  // R11 and R12: the IPI of the items by month and CFOP. An item without the nature's prefix takes
  // the nature's first four digits.
  TTextoSQL q("select 'ENT', substring(cast(coalesce(I.BDPREFIXONAT, I.BDCODNAT) as varchar(20)) from 1 for 4), "
              "E.BDREFLAN, sum(coalesce(I.BDBASEIPI, 0)), sum(coalesce(I.BDVLRIPI, 0)), sum(coalesce(I.BDISENTASIPI, 0)), "
              "sum(coalesce(I.BDOUTRASIPI, 0)) from OKA_EMP_TMOVENT E left join OKA_EMP_TMOVENTITENS I on "
              "(I.BDCODEMP = E.BDCODEMP and I.BDCHAVE = E.BDCHAVE) where E.BDCODEMP = ");
  q << FCodEmpresa << " and E.BDDATAENTRADAENT between ";
  q.Data(i) << " and ";
  q.Data(f) << " and coalesce(E.BDCODSITNF, 0) not in (2, 3, 4, 5) and (I.BDVLRIPI > 0 or I.BDISENTASIPI > 0 or "
               "I.BDOUTRASIPI > 0) group by 1, 2, 3 union all "
               "select 'SAI', substring(cast(coalesce(I.BDPREFIXONAT, I.BDCODNAT) as varchar(20)) from 1 for 4), "
               "E.BDREFLAN, sum(coalesce(I.BDBASEIPI, 0)), sum(coalesce(I.BDVLRIPI, 0)), sum(coalesce(I.BDISENTASIPI, 0)), "
               "sum(coalesce(I.BDOUTRASIPI, 0)) from OKA_EMP_TMOVSAI E left join OKA_EMP_TMOVSAIITENS I on "
               "(I.BDCODEMP = E.BDCODEMP and I.BDCHAVE = E.BDCHAVE) where E.BDCODEMP = ";
  q << FCodEmpresa << " and E.BDDATAEMISSAO between ";
  q.Data(i) << " and ";
  q.Data(f) << " and coalesce(E.BDCODSITNF, 0) not in (2, 3, 4, 5) and (I.BDVLRIPI > 0 or I.BDISENTASIPI > 0 or "
               "I.BDOUTRASIPI > 0) group by 1, 2, 3 order by 1, 3, 2";
  const auto wIPI = ConsultaPd(q);
  for (const char* m : {"ENT", "SAI"}) {
    std::vector<std::string> wLinhas;
    const std::string wReg = std::string(m) == "ENT" ? "R11" : "R12";
    for (const auto& r : wIPI) {
      if (TextoPd(r[0]) != m) continue;
      const std::string wRef = EsqPd(IntToStr(InteiroPd(r[2])), 6, '0');
      wLinhas.push_back(wReg + wCabeca + wAno + wRef.substr(4, 2) + "0" + DirPd(TextoPd(r[1]).substr(0, 4), 4) +
                        Valor14(ValorPd(r[3])) + Valor14(ValorPd(r[4])) + Valor14(ValorPd(r[5])) + Valor14(ValorPd(r[6])));
    }
    Salva(wBase + "_" + wReg + ".TXT", wLinhas, prExportado, prSucesso);
  }

  // R13: the incoming item lines with IPI.
  TTextoSQL n("select I.BDCODNAT, I.BDVLRIPI, I.BDVLRCONTAB, TER.BDCGCTER, E.BDDATAEMISSAO, E.BDDATAENTRADAENT, "
              "E.BDNUMDOCINI, E.BDSERIE from OKA_EMP_TMOVENT E left join OKA_EMP_TMOVENTITENS I on "
              "(I.BDCODEMP = E.BDCODEMP and I.BDCHAVE = E.BDCHAVE) left join VW_TTERCEIRO TER on "
              "(TER.BDCODTER = E.BDCODTER) where E.BDCODEMP = ");
  n << FCodEmpresa << " and E.BDDATAENTRADAENT between ";
  n.Data(i) << " and ";
  n.Data(f) << " and coalesce(E.BDCODSITNF, 0) not in (2, 3, 4, 5) and I.BDVLRIPI > 0 "
               "order by E.BDDATAENTRADAENT, E.BDCHAVE, I.BDORDEM";
  {
    std::vector<std::string> wLinhas;
    for (const auto& r : ConsultaPd(n)) {
      // The supplier's document in its 14 positions whether CNPJ or CPF, as every document field.
      wLinhas.push_back("R13" + wCabeca + EsqPd(DigitosPd(TextoPd(r[3])), 14, ' ') + EsqPd(TextoPd(r[6]), 9, '0') +
                        EsqPd(TextoPd(r[7]), 3, ' ') + DataDMAPd(r[4]) + DataDMAPd(r[5]) + DirPd(TextoPd(r[0]).substr(0, 4), 4) +
                        Valor14(ValorPd(r[2])) + Valor14(ValorPd(r[1])) + Valor14(ValorPd(r[1])));
    }
    Salva(wBase + "_R13.TXT", wLinhas, prExportado, prSucesso);
  }

  if (!R21) return;
  // R21: the IPI worksheet's values by the formula's description, and the IPI of incoming items by
  // the nature's first digit.
  TTextoSQL a("select X.BDREFERENCIA, sum(X.V12), sum(X.V3), sum(X.F8), sum(X.F7), sum(X.F1), sum(X.F3), sum(X.F2) "
              "from (select G.BDREFERENCIA, cast(0 as numeric(18, 4)) V12, cast(0 as numeric(18, 4)) V3, "
              "cast(iif(G.BDNUMCAMPO = 8, G.BDVALOR, 0) as numeric(18, 4)) F8, "
              "cast(iif(G.BDNUMCAMPO = 7, G.BDVALOR, 0) as numeric(18, 4)) F7, "
              "cast(iif(G.BDNUMCAMPO = 1, G.BDVALOR, 0) as numeric(18, 4)) F1, "
              "cast(iif(G.BDNUMCAMPO = 3, G.BDVALOR, 0) as numeric(18, 4)) F3, "
              "cast(iif(G.BDNUMCAMPO = 2, G.BDVALOR, 0) as numeric(18, 4)) F2 "
              "from OKA_EMP_TIPIGERREG G left join SP_CONSULTAEMPRESAS_SIS(");
  a << RefFim << ", " << FCodEmpresa
    << ", NULL) S on (1 = 1) left join OKA_BASE_TCONFIPIQ Q on (Q.BDCODQIPI = G.BDCODQIPI) "
       "left join OKA_BASE_TCONFIPIFORM F on (F.BDCODCONFIPI = S.BDCODCONFIPI and F.BDCODQIPI = G.BDCODQIPI and "
       "F.BDNUMCAMPOIPI = G.BDNUMCAMPO) where G.BDCODEMP = "
    << FCodEmpresa << " and G.BDREFERENCIA between " << RefIni << " and " << RefFim
    << " and F.BDDESCFORMIPI in ('OUTROS CREDITOS', 'ESTORNO DE DEBITOS', 'DEBITO PELAS SAIDAS', "
       "'ESTORNOS DE CREDITOS', 'OUTROS DEBITOS') "
       "union all select E.BDREFLAN, "
       "cast(iif(substring(cast(I.BDCODNAT as varchar(20)) from 1 for 1) in ('1', '2'), coalesce(I.BDVLRIPI, 0), 0) "
       "as numeric(18, 4)), "
       "cast(iif(substring(cast(I.BDCODNAT as varchar(20)) from 1 for 1) = '3', coalesce(I.BDVLRIPI, 0), 0) "
       "as numeric(18, 4)), 0, 0, 0, 0, 0 "
       "from OKA_EMP_TMOVENT E left join OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = E.BDCODEMP and I.BDCHAVE = "
       "E.BDCHAVE) where E.BDCODEMP = "
    << FCodEmpresa << " and E.BDREFLAN between " << RefIni << " and " << RefFim
    << " and coalesce(E.BDCODSITNF, 0) not in (2, 3, 4, 5)) X group by X.BDREFERENCIA order by X.BDREFERENCIA";
  std::vector<std::string> wLinhas;
  for (const auto& r : ConsultaPd(a)) {
    const std::string wRef = EsqPd(IntToStr(InteiroPd(r[0])), 6, '0');
    bool wMovimento = false;
    for (int k = 1; k <= 7; ++k)
      if (ValorPd(r[static_cast<size_t>(k)]) > Currency()) wMovimento = true;
    wLinhas.push_back("R21" + wCabeca + wRef.substr(0, 4) + wRef.substr(4, 2) + "0" + (wMovimento ? "2" : "1") +
                      Valor14(ValorPd(r[1])) + Valor14(ValorPd(r[2])) + Valor14(ValorPd(r[3])) + Valor14(Currency()) +
                      Valor14(Currency()) + Valor14(ValorPd(r[4])) + Valor14(ValorPd(r[5])) + Valor14(ValorPd(r[6])) +
                      Valor14(Currency()) + Valor14(ValorPd(r[7])));
  }
  Salva("PERDCOMP_" + EsqPd(IntToStr(FCodEmpresa), 4, '0') + "_" + IntToStr(RefIni) + "_" + IntToStr(RefFim) + "_R21.TXT",
        wLinhas, prExportado, prSucesso);
}

// ---- kind 2: INSS withheld on services, S13

void TExportacaoPerdcompMGR::Exporta_TipoExp_2(bool& prExportado, bool& prSucesso) {
  TDateTime i, f;
  Mes(i, f);
  const int wRef = GetDataIni()->GetData_AnoMesBD();
  TTextoSQL q("select M.BDNUMDOCINI, M.BDSERIE, M.BDDATAEMISSAO, M.BDVALORNOTA, R.BDCODRECOF, M.BDCNO, M.BDRETINSS, "
              "T.BDCGCTER, TER.BDORGAOPUBLICO, coalesce(T.BDCODPAIS, 1058) from (select S.BDCODEMP, S.BDCHAVE, "
              "S.BDNUMDOCINI, S.BDSERIE, S.BDDATAEMISSAO, S.BDCODTER, S.BDVALORNOTA, D.BDCODRECINSS, D.BDCNO, "
              "D.BDRETINSS from OKA_EMP_TMOVSAI S join OKA_EMP_TMOVSAIDED D on (D.BDCODEMP = S.BDCODEMP and "
              "D.BDCHAVE = S.BDCHAVE) where S.BDCODEMP = ");
  q << FCodEmpresa << " and S.BDREFLAN = " << wRef
    << " and coalesce(S.BDCODSITNF, 0) not in (2, 3, 4, 5) and D.BDRETINSS > 0 union all select S.BDCODEMP, "
       "S.BDCHAVE, S.BDNUMDOCINI, S.BDSERIE, S.BDDATAEMISSAO, S.BDCODTER, S.BDVALORNOTA, D.BDCODRECINSS, D.BDCNO, "
       "D.BDRETINSS from OKA_EMP_TMOVSER S join OKA_EMP_TMOVSERDED D on (D.BDCODEMP = S.BDCODEMP and D.BDCHAVE = "
       "S.BDCHAVE) where S.BDCODEMP = "
    << FCodEmpresa << " and S.BDREFLAN = " << wRef
    << " and coalesce(S.BDTIPLAN, 0) = 0 and coalesce(S.BDCODSITNF, 0) not in (2, 3, 4, 5) and D.BDRETINSS > 0) M "
       "join TCODREC R on (R.BDCODREC = M.BDCODRECINSS) left join VW_TTERCEIRO T on (T.BDCODTER = M.BDCODTER) "
       "left join TTERCEIRO TER on (TER.BDCODTER = M.BDCODTER) order by M.BDDATAEMISSAO, M.BDCHAVE";
  const std::string wCNPJ = DigitosPd(FCNPJ);
  const std::string wTipoDoc = FCNPJ.size() == 18 ? "01" : "02";
  std::vector<std::string> wLinhas;
  for (const auto& r : ConsultaPd(q)) {
    const int wCod = CodigoPd(r[4]);
    if (!NaListaPd(wCod, cListaINSSPd)) continue;
    const std::string wCNO = TextoPd(r[5]);
    if ((wCod == 2658 || wCod == 2682) && r[5].IsNull()) continue;
    const std::string wDoc = TextoPd(r[7]);
    if (IsCPFPd(wDoc) || InteiroPd(r[9]) != 1058) continue;
    std::string wObra = wCNPJ;
    if (wCod == 2658 || wCod == 2682) wObra = wDoc.size() == 15 ? DigitosPd(wDoc) : wCNO;
    const bool wOrgao = UpperCase(TextoPd(r[8])) == "TRUE";
    wLinhas.push_back("S13" + wTipoDoc + EsqPd(wCNPJ, 14, '0') + IntToStr(wRef) + (wOrgao ? "1" : "0") +
                      EsqPd(IntToStr(wCod), 4, '0') + EsqPd(DigitosPd(wDoc), 14, ' ') +
                      TamanhoMax(EsqPd(TextoPd(r[0]), 9, '0'), 9) + DirPd(TextoPd(r[1]), 3) + DataDMAPd(r[2]) +
                      EsqPd(wObra, 14, ' ') + Valor14(ValorPd(r[3])) + Valor14(ValorPd(r[6])));
  }
  Salva("PERDCOMP_S13_" + EsqPd(IntToStr(FCodEmpresa), 4, '0') + "_" + FormatDateTime("mmyyyy", i) + ".txt", wLinhas,
        prExportado, prSucesso);
}

// ---- kinds 3 to 5: income tax and CSLL withheld by paying sources

std::vector<TExportacaoPerdcompMGR::TRetencao> TExportacaoPerdcompMGR::Retencoes(int prTipo) {
  TDateTime i, f;
  if (prTipo == 5)
    Mes(i, f);
  else
    Periodo(i, f);
  const bool wIR = prTipo != 4;
  // The regime of the document: a public-body payer's income tax is always taken at payment when
  // the general parameter says so (kind 3).
  auto RegimeDoc = [&](int prCampo) {
    TTextoSQL w;
    if (FVerOrgaoPublico)
      w << "iif(upper(coalesce(TER.BDORGAOPUBLICO, '')) = 'TRUE', 1, " << RegimePd(prCampo) << ")";
    else
      w << RegimePd(prCampo);
    return w;
  };
  const int wCampo = wIR ? 0 : 2;
  // At issue: the document counts unless the regime is cash and its payment condition is 1.
  auto Emissao = [&]() {
    TTextoSQL w(" and coalesce(MOV.BDCONDPGTO, 0) <> iif(");
    w << RegimeDoc(wCampo) << " = 0, -1, 1)";
    return w;
  };
  auto Pagamento = [&]() {
    TTextoSQL w(" and P.BDDATAPGTOPAR between ");
    w.Data(i) << " and ";
    w.Data(f) << " and coalesce(P.BDCODTIPOBAIXA, 0) not in (2, 7) and " << RegimeDoc(wCampo) << " = 1";
    return w;
  };
  TTextoSQL wCanc(" and coalesce(MOV.BDCODSITNF, 0) not in (2, 3, 4, 5)");
  TTextoSQL q;
  q << "select T.BDCGCTER, iif(upper(coalesce(TER.BDORGAOPUBLICO, '')) = 'TRUE', 1, 0), X.CODIGO, X.VALOR from (";
  // 1. outgoing at issue (not generated from a service entry)
  q << "select MOV.BDCODTER, R.BDCODRECOF CODIGO, ";
  q << (wIR ? TTextoSQL("RET.BDVLRIR") : TTextoSQL("RET.BDVLRCSOCIAL"));
  q << " VALOR from OKA_EMP_TMOVSAI MOV join OKA_EMP_TMOVSAIRET RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = "
       "MOV.BDCHAVE) left join TOL_OKA_EMP_TMOVSAI_SER L on (L.BDCODEMP = MOV.BDCODEMP and L.BDCHAVESAI = MOV.BDCHAVE) "
       "left join TTERCEIRO TER on (TER.BDCODTER = MOV.BDCODTER) join TCODREC R on (R.BDCODREC = ";
  q << (wIR ? TTextoSQL("RET.BDCODRECIR") : TTextoSQL("RET.BDCODRECCSOCIAL"));
  q << ") where MOV.BDCODEMP = " << FCodEmpresa << " and MOV.BDDATAEMISSAO between ";
  q.Data(i) << " and ";
  q.Data(f) << wCanc << " and L.BDCODEMP is null and "
            << (wIR ? TTextoSQL("RET.BDVLRIR") : TTextoSQL("RET.BDVLRCSOCIAL")) << " > 0" << Emissao();
  // 2. outgoing at payment
  q << " union all select MOV.BDCODTER, R.BDCODRECOF, ";
  q << (wIR ? TTextoSQL("P.BDVALORRETIRRF") : TTextoSQL("P.BDVALORRETCSLL"));
  q << " from OKA_EMP_TMOVSAI MOV join OKA_EMP_TMOVSAIRET RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = "
       "MOV.BDCHAVE) join OKA_EMP_TMOVSAIPARPGTO P on (P.BDCODEMP = MOV.BDCODEMP and P.BDCHAVE = MOV.BDCHAVE) "
       "left join TTERCEIRO TER on (TER.BDCODTER = MOV.BDCODTER) join TCODREC R on (R.BDCODREC = ";
  q << (wIR ? TTextoSQL("RET.BDCODRECIR") : TTextoSQL("RET.BDCODRECCSOCIAL"));
  q << ") where MOV.BDCODEMP = " << FCodEmpresa << wCanc << " and "
    << (wIR ? TTextoSQL("RET.BDVLRIR") : TTextoSQL("RET.BDVLRCSOCIAL")) << " > 0" << Pagamento();
  if (wIR) {
    // 3. services at issue, the income tax of each item
    q << " union all select MOV.BDCODTER, R.BDCODRECOF, I.BDVLRIRSER from OKA_EMP_TMOVSER MOV join "
         "OKA_EMP_TMOVSERITENS I on (I.BDCODEMP = MOV.BDCODEMP and I.BDCHAVE = MOV.BDCHAVE) left join TTERCEIRO TER "
         "on (TER.BDCODTER = MOV.BDCODTER) join TCODREC R on (R.BDCODREC = I.BDCODREC) where MOV.BDCODEMP = "
      << FCodEmpresa << " and MOV.BDDATAEMISSAO between ";
    q.Data(i) << " and ";
    q.Data(f) << wCanc << " and coalesce(MOV.BDTIPLAN, 0) = 0 and I.BDVLRIRSER > 0" << Emissao();
    // 4. services at payment: the item's share of the payment's withholding
    q << " union all select MOV.BDCODTER, R.BDCODRECOF, cast(I.BDVLRIRSER * P.BDVALORRETIRRF / RET.BDVLRIR as "
         "numeric(18, 4)) from OKA_EMP_TMOVSER MOV join OKA_EMP_TMOVSERITENS I on (I.BDCODEMP = MOV.BDCODEMP and "
         "I.BDCHAVE = MOV.BDCHAVE) join OKA_EMP_TMOVSERRET RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = "
         "MOV.BDCHAVE) join OKA_EMP_TMOVSERPARPGTO P on (P.BDCODEMP = RET.BDCODEMP and P.BDCHAVE = RET.BDCHAVE) "
         "left join TTERCEIRO TER on (TER.BDCODTER = MOV.BDCODTER) join TCODREC R on (R.BDCODREC = I.BDCODREC) "
         "where MOV.BDCODEMP = "
      << FCodEmpresa << wCanc << " and coalesce(MOV.BDTIPLAN, 0) = 0 and I.BDVLRIRSER > 0 and RET.BDVLRIR > 0"
      << Pagamento();
  } else {
    // 3. services at issue and 4. at payment (the whole payment's CSLL)
    q << " union all select MOV.BDCODTER, R.BDCODRECOF, RET.BDVLRCSOCIAL from OKA_EMP_TMOVSER MOV join "
         "OKA_EMP_TMOVSERRET RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = MOV.BDCHAVE) left join TTERCEIRO "
         "TER on (TER.BDCODTER = MOV.BDCODTER) join TCODREC R on (R.BDCODREC = RET.BDCODRECCSOCIAL) where "
         "MOV.BDCODEMP = "
      << FCodEmpresa << " and MOV.BDDATAEMISSAO between ";
    q.Data(i) << " and ";
    q.Data(f) << wCanc << " and coalesce(MOV.BDTIPLAN, 0) = 0 and RET.BDVLRCSOCIAL > 0" << Emissao();
    q << " union all select MOV.BDCODTER, R.BDCODRECOF, P.BDVALORRETCSLL from OKA_EMP_TMOVSER MOV join "
         "OKA_EMP_TMOVSERRET RET on (RET.BDCODEMP = MOV.BDCODEMP and RET.BDCHAVE = MOV.BDCHAVE) join "
         "OKA_EMP_TMOVSERPARPGTO P on (P.BDCODEMP = RET.BDCODEMP and P.BDCHAVE = RET.BDCHAVE) left join TTERCEIRO TER "
         "on (TER.BDCODTER = MOV.BDCODTER) join TCODREC R on (R.BDCODREC = RET.BDCODRECCSOCIAL) where MOV.BDCODEMP = "
      << FCodEmpresa << wCanc << " and coalesce(MOV.BDTIPLAN, 0) = 0 and RET.BDVLRCSOCIAL > 0" << Pagamento();
  }
  if (prTipo != 5) {
    // 5. other documents at operation, 6. at payment (operations of the company as provider)
    q << " union all select MOV.BDCODTER, R.BDCODRECOF, ";
    q << (wIR ? TTextoSQL("RET.BDVLRIR") : TTextoSQL("RET.BDVLRCSOCIAL"));
    q << " from OKA_EMP_TMOVDEMAISDOC_F100 MOV join OKA_EMP_TMOVDEMRET RET on (RET.BDCODEMP = MOV.BDCODEMP and "
         "RET.BDCHAVE = MOV.BDCHAVE) left join TTERCEIRO TER on (TER.BDCODTER = MOV.BDCODTER) join TCODREC R on "
         "(R.BDCODREC = ";
    q << (wIR ? TTextoSQL("RET.BDCODRECIR") : TTextoSQL("RET.BDCODRECCSOCIAL"));
    q << ") where MOV.BDCODEMP = " << FCodEmpresa << " and MOV.BDDT_OPER between ";
    q.Data(i) << " and ";
    q.Data(f) << " and coalesce(MOV.BDIND_OPER, 0) <> 1 and "
              << (wIR ? TTextoSQL("RET.BDVLRIR") : TTextoSQL("RET.BDVLRCSOCIAL")) << " > 0" << Emissao();
    q << " union all select MOV.BDCODTER, R.BDCODRECOF, ";
    q << (wIR ? TTextoSQL("P.BDVALORRETIRRF") : TTextoSQL("P.BDVALORRETCSLL"));
    q << " from OKA_EMP_TMOVDEMAISDOC_F100 MOV join OKA_EMP_TMOVDEMRET RET on (RET.BDCODEMP = MOV.BDCODEMP and "
         "RET.BDCHAVE = MOV.BDCHAVE) join OKA_EMP_TMOVF100PARPGTO P on (P.BDCODEMP = MOV.BDCODEMP and P.BDCHAVE = "
         "MOV.BDCHAVE) left join TTERCEIRO TER on (TER.BDCODTER = MOV.BDCODTER) join TCODREC R on (R.BDCODREC = ";
    q << (wIR ? TTextoSQL("RET.BDCODRECIR") : TTextoSQL("RET.BDCODRECCSOCIAL"));
    q << ") where MOV.BDCODEMP = " << FCodEmpresa << " and coalesce(MOV.BDIND_OPER, 0) <> 1 and "
      << (wIR ? TTextoSQL("RET.BDVLRIR") : TTextoSQL("RET.BDVLRCSOCIAL")) << " > 0" << Pagamento();
  }
  q << ") X left join VW_TTERCEIRO T on (T.BDCODTER = X.BDCODTER) left join TTERCEIRO TER on (TER.BDCODTER = "
       "X.BDCODTER)";
  std::vector<TRetencao> w;
  const auto& wLista = prTipo == 3 ? cListaIRPd : prTipo == 4 ? cListaCSLLPd : cListaIRMensalPd;
  for (const auto& r : ConsultaPd(q)) {
    TRetencao t;
    t.CGCTer = DigitosPd(TextoPd(r[0]));
    t.Orgao = InteiroPd(r[1]);
    t.Codigo = CodigoPd(r[2]);
    t.Valor = ValorPd(r[3]);
    if (t.CGCTer.empty() || !NaListaPd(t.Codigo, wLista)) continue;
    w.push_back(std::move(t));
  }
  return w;
}

void TExportacaoPerdcompMGR::Exporta_TipoExp_3_5(bool& prExportado, bool& prSucesso) {
  const std::string wCNPJ = DigitosPd(FCNPJ);
  if (wCNPJ.empty()) return;
  // The sums by payer, public-body flag and (R29) revenue code.
  std::map<std::tuple<std::string, int, int>, Currency> wSomas;
  for (const TRetencao& r : Retencoes(TipoExp))
    wSomas[{r.CGCTer, r.Orgao, TipoExp == 3 ? r.Codigo : 0}] += r.Valor;
  std::vector<std::string> wLinhas;
  const int wRef = GetDataIni()->GetData_AnoMesBD();
  for (const auto& [k, v] : wSomas) {
    const auto& [wPagador, wOrgao, wCodigo] = k;
    if (TipoExp == 3) {
      wLinhas.push_back("R29" + EsqPd(wCNPJ, 14, ' ') + BrancosPd(14) + DigitosPd(fTrimestreInicio()) +
                        DigitosPd(fTrimestreFinal()) + EsqPd(wPagador, 14, ' ') + EsqPd(IntToStr(wCodigo), 4, '0') + "0" +
                        IntToStr(wOrgao) + Valor14(v));
    } else {
      wLinhas.push_back("R42" + EsqPd(wCNPJ, 14, ' ') + BrancosPd(14) + IntToStr(wRef / 100) + EsqPd(wPagador, 14, ' ') +
                        EsqPd(IntToStr(wRef % 100), 2, '0') + Valor14(v));
    }
  }
  const std::string wEmp = EsqPd(IntToStr(FCodEmpresa), 4, '0');
  if (TipoExp == 3)
    Salva("PERDCOMP_" + wEmp + "_" + IntToStr(Ano()) + GetTrimestreArquivo() + "_R29.TXT", wLinhas, prExportado,
          prSucesso);
  else
    Salva("PERDCOMP_" + wEmp + "_" + IntToStr(wRef) + "_R42.TXT", wLinhas, prExportado, prSucesso);
}

void TExportacaoPerdcompMGR::Exporta_TipoExp_4(bool& prExportado, bool& prSucesso) {
  const std::string wCNPJ = DigitosPd(FCNPJ);
  if (wCNPJ.empty()) return;
  std::map<std::tuple<std::string, int, int>, Currency> wSomas;
  for (const TRetencao& r : Retencoes(4)) wSomas[{r.CGCTer, r.Orgao, r.Codigo}] += r.Valor;
  std::vector<std::string> wLinhas;
  for (const auto& [k, v] : wSomas) {
    const auto& [wPagador, wOrgao, wCodigo] = k;
    wLinhas.push_back("R36" + EsqPd(wCNPJ, 14, ' ') + BrancosPd(14) + DigitosPd(fTrimestreInicio()) +
                      DigitosPd(fTrimestreFinal()) + EsqPd(wPagador, 14, ' ') + EsqPd(IntToStr(wCodigo), 4, '0') +
                      (wCodigo == 5952 ? "0" : "1") + IntToStr(wOrgao) + Valor14(v));
  }
  Salva("PERDCOMP_" + EsqPd(IntToStr(FCodEmpresa), 4, '0') + "_" + IntToStr(Ano()) + GetTrimestreArquivo() + "_R36.TXT",
        wLinhas, prExportado, prSucesso);
}

// ---- kind 6: Reintegra S28, S29/S30, S32/S33

void TExportacaoPerdcompMGR::Exporta_TipoExp_6(bool& prExportado, bool& prSucesso) {
  TDateTime i, f;
  Periodo(i, f);
  // The eligible product lines of the company's and its branches' exported NF-e notes.
  TTextoSQL wLinhasElegiveis(
      "from OKA_EMP_TMOVSAI SAI join OKA_EMP_TMOVSERPERDCOMP PD on (PD.BDCODEMP = SAI.BDCODEMP and PD.BDCHAVE = "
      "SAI.BDCHAVE) join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = SAI.BDCODEMP and I.BDCHAVE = SAI.BDCHAVE) join "
      "OKA_EMP_TMOVPROSAI P on (P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and P.BDORDEM = I.BDORDEM) join "
      "TCADPRO C on (C.BDCODPROD = P.BDCODPROD) join TCADPRO_VINC V on (V.BDCODPROD = P.BDCODPROD and V.BDCODEMP = "
      "P.BDCODEMP) join TNCM N on (N.BDNCMPROD = V.BDNCMPROD) join TEMPRESAS EMI on (EMI.BDCODEMP = SAI.BDCODEMP) "
      "left join TTERCEIRO TER on (TER.BDCODTER = SAI.BDCODTER) where SAI.BDCODEMP in (select E.BDCODEMP from "
      "TEMPRESAS E where E.BDCODEMP = ");
  wLinhasElegiveis << FCodEmpresa << " or E.BDCODMATRIZ = " << FCodEmpresa << ") and SAI.BDDATAEMISSAO between ";
  wLinhasElegiveis.Data(i) << " and ";
  wLinhasElegiveis.Data(f) << " and SAI.BDMODELO in (55, 65) and SAI.BDCHAVENFE is not null and "
                              "coalesce(SAI.BDCODSITNF, 0) not in (2, 3, 4, 5) and upper(N.BDREINTEGRA) = 'TRUE'";
  TTextoSQL wBase("(coalesce(P.BDVLRITEM, 0) + coalesce(P.BDVLRFRETE, 0) + coalesce(P.BDVLRSEGURO, 0) + "
                  "coalesce(P.BDVLRDESPACESSORIA, 0))");
  // By NCM, then by note (note type 0 direct export, 1 through a commercial exporter, others none).
  TTextoSQL n("select V.BDNCMPROD, sum");
  n << wBase << " " << wLinhasElegiveis << " group by V.BDNCMPROD order by V.BDNCMPROD";
  TTextoSQL q("select coalesce(PD.BDTIPONOTA, -1), SAI.BDCODEMP, EMI.BDCNPJEMP, SAI.BDCHAVENFE, SAI.BDSERIE, "
              "SAI.BDNUMDOCINI, SAI.BDDATAEMISSAO, SAI.BDVALORNOTA, PD.BDNRREGISTRO, PD.BDNUMERODE, TER.BDCGCTER, "
              "sum");
  q << wBase << ", SAI.BDCHAVE " << wLinhasElegiveis
    << " group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13 order by 7, 2, 13";
  std::vector<TLinhaSQLPd> wRows;
  for (auto& r : ConsultaPd(n))
    wRows.push_back({Variant(std::string("S28")), r[0], Variant(), Variant(), Variant(), Variant(), Variant(),
                     Variant(), Variant(), Variant(), Variant(), Variant(), r[1]});
  for (auto& r : ConsultaPd(q)) {
    const int t = InteiroPd(r[0]);
    wRows.push_back({Variant(std::string(t == 0 ? "S29_S30" : t == 1 ? "S32_S33" : "N/A")), Variant(), r[1], r[2],
                     r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11]});
  }
  if (wRows.empty()) return;
  const std::string wCNPJ = EsqPd(DigitosPd(FCNPJ), 14, ' ');
  std::vector<std::string> wS28, wS29, wS30, wS32, wS33;
  for (const auto& r : wRows) {
    const std::string wTipo = TextoPd(r[0]);
    const Currency wBaseNCM = ValorPd(r[12]);
    if (wTipo == "S28") {
      // 0.1 % of the base, cut (not rounded) to centavos.
      const Currency wReintegra = Currency::FromRaw(wBaseNCM.Raw() / 1000);
      wS28.push_back("S28" + wCNPJ + BrancosPd(14) + EsqPd(IntToStr(Ano()), 4, '0') + IntToStr(Trimestre + 1) +
                     EsqPd(DigitosPd(TextoPd(r[1])), 8, '0') + Trunca(wBaseNCM) + Trunca(wReintegra));
      continue;
    }
    if (wTipo != "S29_S30" && wTipo != "S32_S33") continue;
    const TDateTime wEmissao = DataPd(r[7]);
    auto Cabeca = [&](const char* prReg) {
      return std::string(prReg) + wCNPJ + BrancosPd(14) + "0" + EsqPd(DigitosPd(TextoPd(r[4])), 44, ' ') +
             EsqPd(DigitosPd(TextoPd(r[3])), 14, ' ') + EsqPd(DigitosPd(TextoPd(r[5])), 3, '0') +
             EsqPd(DigitosPd(TextoPd(r[6])), 9, '0') + (wEmissao.IsEmpty() ? std::string("0000") : FormatDateTime("yymm", wEmissao)) +
             "00000000";
    };
    const std::string wExportador = wTipo == "S32_S33" ? EsqPd(DigitosPd(TextoPd(r[11])), 14, ' ') : BrancosPd(14);
    const std::string wNota = Cabeca(wTipo == "S29_S30" ? "S29" : "S32") + wExportador + Trunca(ValorPd(r[8])) +
                              Trunca(wBaseNCM);
    const std::string wDados = Cabeca(wTipo == "S29_S30" ? "S30" : "S33") + EsqPd(DigitosPd(TextoPd(r[9])), 12, '0') +
                               EsqPd(DigitosPd(TextoPd(r[10])), 11, '0');
    if (wTipo == "S29_S30") {
      wS29.push_back(wNota);
      wS30.push_back(wDados);
    } else {
      wS32.push_back(wNota);
      wS33.push_back(wDados);
    }
  }
  const std::string wNome =
      "PERDCOMP_" + EsqPd(IntToStr(FCodEmpresa), 6, '0') + "_" + IntToStr(Ano()) + GetTrimestreArquivo();
  Salva(wNome + "_S28.TXT", wS28, prExportado, prSucesso);
  wS29.insert(wS29.end(), wS30.begin(), wS30.end());
  Salva(wNome + "_S29_S30.TXT", wS29, prExportado, prSucesso);
  wS32.insert(wS32.end(), wS33.begin(), wS33.end());
  Salva(wNome + "_S32_S33.TXT", wS32, prExportado, prSucesso);
}

}  // namespace escrita
