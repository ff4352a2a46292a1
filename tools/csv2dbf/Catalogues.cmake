# The shipped catalogue tables, built from their CSV sources in
# data/catalogue-src by csv2dbf. Column positions are what the program reads;
# record n of a table is row n of its source, because users' data files
# keep record numbers. Later versions may only append rows.

set(ZOD9_CATALOGUE_SRC ${PROJECT_SOURCE_DIR}/data/catalogue-src)
set(ZOD9_CATALOGUE_DIR ${CMAKE_BINARY_DIR}/bin/data)
set(ZOD9_CATALOGUE_TABLES)

function(zod9_catalogue table source)
  set(output ${ZOD9_CATALOGUE_DIR}/${table}.dbf)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZOD9_CATALOGUE_DIR}
    COMMAND csv2dbf ${ZOD9_CATALOGUE_SRC}/${source} ${output} ${ARGN}
    DEPENDS csv2dbf ${ZOD9_CATALOGUE_SRC}/${source} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Building the table ${table}.dbf"
    VERBATIM)
  set(ZOD9_CATALOGUE_TABLES ${ZOD9_CATALOGUE_TABLES} ${output} PARENT_SCOPE)
endfunction()

# Materials.
zod9_catalogue(ax9wst ax9wst.csv
  WSTNR:C:9=material_no NAME:C:18=name RM:N:6:0=Rm RE:N:6:0=Re E:N:7:0=E G:N:7:0=G
  RHO:N:6:2=density ETAK:N:5:2=eta_k BEMERK:C:35=remark)
zod9_catalogue(rux3dyn rux3dyn.csv
  WSTNR:C:9=material_no SIGBF:N:6:0=sigma_bF TAUTF:N:6:0=tau_tF SIGW:N:6:0=sigma_W
  SIGBW:N:6:0=sigma_bW TAUW:N:6:0=tau_W SIGSCH:N:6:0=sigma_Sch SIGBSCH:N:6:0=sigma_bSch
  TAUSCH:N:6:0=tau_Sch BEMERK:C:35=remark)
zod9_catalogue(rux3base rux3base.csv
  WSTNR:C:9=material_no NAME:C:18=name WSTNR2:C:9=second_no GRUPPE:N:3:0=group
  RM:N:8:1=Rm RE:N:8:1=Re E:N:9:1=E FREI1:N:8:1=unused1 FREI2:N:8:1=unused2
  NUE:N:6:3=poisson RHO:N:6:2=density BEMERK1:C:35=remark1 BEMERK2:C:35=remark2)
zod9_catalogue(mat_743 mat_743.csv
  TYP:N:1:0=type BEZEICH:C:15=designation WSTNR:C:10=material_no BEZ3:C:15= BEZ4:C:15=
  BEZ5:C:10= NAME:C:10=name RM:N:6:0=Rm RE:N:6:0=Re SIGZDW:N:6:0=sigma_zdW
  SIGBW:N:6:0=sigma_bW TAUTW:N:6:0=tau_tW E:N:7:0=E G:N:7:0=G RHO:N:6:2=density
  DB:N:5:0=d_B ZUSTAND:C:40=standard_condition KONFIDENZ:C:1=confidence)

# Retaining-ring grooves.
zod9_catalogue(din471 din471.csv D1:N:7:1=d1 D2:N:7:2=d2 M:N:6:2=m)

# Bearings, types 1 to 8. Columns after the price and text ones are remarks
# the program does not read; QUELLE says where each row comes from.
zod9_catalogue(rikula deep_groove_ball.csv
  BEZEICH:C:10=designation D:N:6:1=d DA:N:6:1=D B:N:7:2=B R:N:5:1=r_min C:N:8:0=C
  C0:N:8:0=C0 NREF:N:6:0=n_ref NLIM:N:6:0=n_lim D1:N:7:1=d1 DA1:N:7:1=D1
  MASSE:N:8:4=mass PU:N:7:0=Pu PREIS:N:9:2= TEXT:C:20= F0:N:5:1=f0 KR:N:6:3=kr
  QUELLE:C:50=source)
zod9_catalogue(pekula self_aligning_ball.csv
  BEZEICH:C:10=designation D:N:6:1=d DA:N:6:1=D B:N:7:2=B C:N:8:0=C C0:N:8:0=C0
  NREF:N:6:0=n_ref NLIM:N:6:0=n_lim NOEL:N:6:0=n_lim_oil D1:N:7:1=d1 DA1:N:7:1=D1
  R:N:5:1=r_min MASSE:N:8:4=mass PU:N:7:0=Pu R34:N:5:1= E:N:6:3=e Y1:N:6:3=Y1
  Y2:N:6:3=Y2 Y0:N:6:3=Y0 ALPHA:N:6:2= PREIS:N:9:2= TEXT:C:20= QUELLE:C:50=source)
zod9_catalogue(nadelhul needle_bush.csv
  BEZEICH:C:10=designation D:N:6:1=d DA:N:6:1=D B:N:7:2=B WERT1:N:7:2= R:N:5:1=r_min
  C:N:8:0=C C0:N:8:0=C0 NLIM:N:6:0=n_lim NOEL:N:6:0=n_lim_oil FREI11:N:7:2= FREI12:N:7:2=
  PREIS:N:9:2= TEXT:C:20= MASSE:N:8:4=mass QUELLE:C:50=source)
zod9_catalogue(nalaoi needle_roller.csv
  BEZEICH:C:10=designation D:N:6:1=d DA:N:6:1=D B:N:7:2=B R:N:5:1=r_min C:N:8:0=C
  C0:N:8:0=C0 NREF:N:6:0=n_ref NLIM:N:6:0=n_lim FREI10:N:7:2= FREI11:N:7:2= RN:N:5:1=
  PREIS:N:9:2= TEXT:C:20= FW:N:6:1=Fw NOEL:N:6:0=n_lim_oil MASSE:N:8:4=mass
  QUELLE:C:50=source)
zod9_catalogue(zyrola cylindrical_roller.csv
  BEZEICH:C:12=designation D:N:6:1=d DA:N:6:1=D B:N:7:2=B C:N:8:0=C C0:N:8:0=C0
  NLIM:N:6:0=n_lim NREF:N:6:0=n_ref FREI9:N:7:2= D1:N:7:1=d1 DA1:N:7:1=D1 WERT16:N:7:3=
  R:N:5:1=r_min R34:N:5:1=r34_min FREI15:N:7:2= FREI16:N:7:2= FREI17:N:7:2= FREI18:N:7:2=
  FREI19:N:7:2= PREIS:N:9:2= TEXT:C:20= F_E:N:7:1=F_E S_AXIAL:N:5:1=s_axial
  MASSE:N:8:4=mass PU:N:7:0=Pu QUELLE:C:50=source)
zod9_catalogue(kerola tapered_roller.csv
  BEZEICH:C:10=designation D:N:6:1=d DA:N:6:1=D T:N:7:2=T C:N:8:0=C C0:N:8:0=C0
  NREF:N:6:0=n_ref NLIM:N:6:0=n_lim NOEL:N:6:0=n_lim_oil D1:N:7:1=d1 B:N:7:2=B
  CRING:N:7:2=C_ring R:N:5:1=r_min R34:N:5:1=r34_min A:N:6:1=a FREI16:N:7:2= FREI17:N:7:2=
  MASSE:N:8:4=mass FREI19:N:7:2= PU:N:7:0=Pu FREI21:N:7:2= FREI22:N:7:2= FREI23:N:7:2=
  FREI24:N:7:2= FREI25:N:7:2= E:N:6:3=e Y:N:6:3=Y Y0:N:6:3=Y0 ALPHA:N:6:2=alpha
  PREIS:N:9:2= TEXT:C:20= ISO355:C:3=iso355_series QUELLE:C:50=source)
zod9_catalogue(perola spherical_roller.csv
  BEZEICH:C:14=designation D:N:6:1=d DA:N:6:1=D B:N:7:2=B C:N:8:0=C C0:N:8:0=C0
  NREF:N:6:0=n_ref NLIM:N:6:0=n_lim NOEL:N:6:0=n_lim_oil D1:N:7:1=d1 DA1:N:7:1=D1
  R:N:5:1=r_min MASSE:N:8:4=mass PU:N:7:0=Pu R34:N:5:1= E:N:6:3=e Y1:N:6:3=Y1
  Y2:N:6:3=Y2 Y0:N:6:3=Y0 ALPHA:N:6:2= PREIS:N:9:2= TEXT:C:20= QUELLE:C:50=source)
zod9_catalogue(schrkula angular_contact_ball.csv
  BEZEICH:C:10=designation D:N:6:1=d DA:N:6:1=D B:N:7:2=B C:N:8:0=C C0:N:8:0=C0
  FREI7:N:8:0= NREF:N:6:0=n_ref NLIM:N:6:0=n_lim NOEL:N:6:0=n_lim_oil D1:N:7:1=d1
  DA1:N:7:1=D1 R:N:5:1=r_min R34:N:5:1=r34_min A:N:6:1=a MASSE:N:8:4=mass PU:N:7:0=Pu
  FREI18:N:7:2= PREIS:N:9:2= TEXT:C:20= ALPHA:N:6:2=alpha QUELLE:C:50=source)

# Stored print settings.
zod9_catalogue(printout printout.csv
  NAME:C:25=name XSCALE:N:10:4=xscale YSCALE:N:10:4=yscale XORIGIN:N:6:0=xorigin
  YORIGIN:N:6:0=yorigin LANDSCAPE:L=landscape MONOCHROM:L=monochrom
  VARIABLE:L=variable BORDERLINE:L=borderline)

add_custom_target(zod9catalogues ALL DEPENDS ${ZOD9_CATALOGUE_TABLES})
